#!/usr/bin/env python3
"""Gives the skin editor's own skin (Skinning.dsc, "Framework.Skinning") its looks.

The descriptor holds the editor's dialogs, panels and their children, laid out; this script adds what draws
them: the colorizers, parts, non-client lists and looks, and the look list of every control skin. It keeps
every control, child, name, class, string and layout as it finds them, and it can run again on its own
output. Run it after adding a control skin to the descriptor and commit what it writes:

    python3 OrvoFramework/Tools/Skinning/add_skinning_looks.py

The looks are made with the helpers and the palette of the converter's skin generator, so that the editor
and the program it edits share one light theme. Every component name is prefixed with "Skinning.": a
program may load both descriptors, and components of one name must agree across all the descriptors it
loads. The looks are plain colour fills and frames, drawn alike at every scale.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "Panel", "UI", "Skin"))
# Leaves no compiled copy of the generator in the converter's source folder.
sys.dont_write_bytecode = True

import make_skin as kit  # noqa: E402  (found through the path above)

DESCRIPTOR = os.path.join(HERE, "Skinning.dsc")
PREFIX = "Skinning."

# The width of the drop-down section at the right of a combo box: its children leave it free.
DROP_SECTION = 18
# Where the label of a row with a check box at its left starts: the box is 14 pixels wide, 2 from the edge.
CHECK_ROW_TEXT = 20


# ---- Look families of the framework's controls ----

def push_button():
    """The fourteen button looks; "on" is a pressed-in tint, so toggles and tabs read as chosen."""
    return kit.button_looks("Button", "button", "buttonHover", "buttonPressed", "buttonDisabled", "selection",
                            "selectionHover", "buttonPressed", "text", "textDisabled", "border", "focus")


def label():
    return [kit.look("Label", "transparent", "text", inset_left=0, inset_right=0)]


def text_box():
    """The text box's looks by index: normal, hover, hint background, focused, focused hover, (5), disabled,
    (7), (8), hint, selection, selection hover. The unused slots repeat the normal look."""
    inset = {"inset_left": 4, "inset_right": 4}
    normal = kit.look("TextBox", "surface", "text", "border", **inset)
    hover = kit.look("TextBox.Hover", "surface", "text", "borderStrong", **inset)
    focused = kit.look("TextBox.Focused", "surface", "text", "focus", **inset)
    disabled = kit.look("TextBox.Disabled", "buttonDisabled", "textDisabled", "border", **inset)
    hint = kit.look("TextBox.Hint", "surface", "textMuted", "border", **inset)
    selection = kit.look("TextBox.Selection", "accent", "textOnAccent", "focus", **inset)
    return [normal, hover, normal, focused, focused, focused, disabled, normal, normal, hint, selection, selection]


def list_frame(name):
    """A list's three looks: normal, disabled, focused."""
    return [kit.look(name, "surface", None, "border"),
            kit.look(name + ".Disabled", "buttonDisabled", None, "border"),
            kit.look(name + ".Focused", "surface", None, "focus")]


def drop_section():
    """The docked parts of a combo box's drop-down section: a tinted strip inside the frame and its edge."""
    return [{"name": kit.colour_part("header"), "offsetRight": -1, "offsetTop": 1, "offsetBottom": -1,
             "width": DROP_SECTION - 1},
            {"name": kit.colour_part("border"), "offsetRight": -DROP_SECTION, "offsetTop": 1, "offsetBottom": -1,
             "width": 1}]


def combo_states(prefix, text_left):
    """A combo box's seven looks: closed, closed focused, closed hover, closed hover focused, open focused,
    open hover focused, disabled."""
    def state(name, fill, fg, edge):
        return kit.look("%s.%s" % (prefix, name), fill, fg, edge, inset_left=text_left,
                        inset_right=DROP_SECTION + 4, extra_parts=drop_section())
    closed = state("Closed", "surface", "text", "border")
    focused = state("Focused", "surface", "text", "focus")
    hover = state("Hover", "surface", "text", "borderStrong")
    open_ = state("Open", "surface", "text", "focus")
    disabled = state("Disabled", "buttonDisabled", "textDisabled", "border")
    return [closed, focused, hover, focused, open_, open_, disabled]


def checked_combo():
    """Seven looks while nothing is checked, then the same seven while something is."""
    states = combo_states("CheckedCombo", CHECK_ROW_TEXT)
    return states + states


def menu_bar_title():
    """A menu bar's title: normal, hover, open, disabled."""
    centred = {"x_align": 0.5, "inset_left": 6, "inset_right": 6}
    return [kit.look("MenuTitle", "header", "text", **centred),
            kit.look("MenuTitle.Hover", "buttonHover", "text", **centred),
            kit.look("MenuTitle.Open", "selection", "text", **centred),
            kit.look("MenuTitle.Disabled", "header", "textDisabled", **centred)]


def panel():
    return [kit.look("Panel", "window", None)]


def header_panel():
    return [kit.look("HeaderPanel", "header", None)]


def dialog():
    return [kit.look("Dialog", "window", None)]


def multi_column_list():
    return [kit.look("Table", "surface", None, "border")]


def tab_strip():
    return [kit.look("TabStrip", "header", None)]


def tab_page():
    return [kit.look("TabPage", "window", None, "border")]


# The look list of each standard class; every other class is a panel, a dialog or a tab control's part.
BY_CLASS = {
    "Framework.Button": push_button,
    "Framework.Label": label,
    "Framework.TextBox": text_box,
    "Framework.ListBox": lambda: list_frame("List"),
    "Framework.CheckedListBox": lambda: list_frame("List"),
    # The columns of a table lie inside its frame and let its background show.
    "Framework.listboxNoScroll": lambda: [kit.look("Column", "transparent", None)] * 3,
    "Framework.ListBoxItem": lambda: kit.row_looks("Row"),
    "Framework.CheckedListBoxItem": lambda: kit.row_looks("CheckRow", text_left=CHECK_ROW_TEXT),
    "Framework.MenuItem": lambda: kit.menu_row_looks("MenuRow", dark=False),
    "Framework.PopupMenu": lambda: [kit.look("Menu", "surface", None, "borderStrong")],
    "Framework.MainMenu": lambda: [kit.look("MenuBar", "header", None)],
    "Framework.ComboMenu": menu_bar_title,
    "Framework.ComboBox": lambda: combo_states("Combo", 4),
    "Framework.ComboTextBox": lambda: combo_states("Combo", 4),
    "Framework.CheckedComboBox": checked_combo,
    "Framework.ComboBoxWithIcons": checked_combo,
    # Its text box and arrow buttons cover it.
    "Framework.NumericUpDown": lambda: [kit.look("Clear", "transparent", None)],
    "Framework.ScrollBar": lambda: [kit.look("ScrollBar", "header", None)],
    # Normal, then paging while the channel is held.
    "Framework.ScrollChannel": lambda: [kit.look("ScrollChannel", "header", None),
                                        kit.look("ScrollChannel.Paging", "buttonPressed", None)],
    "Framework.listbox2ColumnSortable": multi_column_list,
    "Framework.ControlEditorDialog.ChildViewPanel.ChildViewMultiColumnListBox": multi_column_list,
    "Framework.AppChildrenPanel.MultiColumnListBox2ndColumnTextBoxEditable": multi_column_list,
}


def look_list_of(class_name):
    if class_name in BY_CLASS:
        return BY_CLASS[class_name]()
    if class_name.startswith("Framework.Skinning."):
        return dialog()
    if class_name.endswith(".ButtonHolder"):
        return tab_strip()
    if class_name.endswith(".PageHolder"):
        return tab_page()
    if "HeaderPanel" in class_name:
        return header_panel()
    return panel()


# ---- Names ----

def prefixed(sections, look_lists):
    """Prefixes every component name and every reference to one."""
    def name(text):
        return text if text.startswith(PREFIX) else PREFIX + text
    for colorizer in sections["colorizers"]:
        colorizer["name"] = name(colorizer["name"])
    for part in sections["parts"]:
        part["name"] = name(part["name"])
        if "colorizer" in part:
            part["colorizer"] = name(part["colorizer"])
    for non_client in sections["nonClientLists"]:
        non_client["name"] = name(non_client["name"])
        for docked in non_client["parts"]:
            docked["name"] = name(docked["name"])
    for look in sections["looks"]:
        look["name"] = name(look["name"])
        look["clientPart"]["name"] = name(look["clientPart"]["name"])
        if "nonClientList" in look:
            look["nonClientList"] = name(look["nonClientList"])
        if "text" in look:
            look["text"]["part"] = name(look["text"]["part"])
    return {key: [name(entry) for entry in looks] for key, looks in look_lists.items()}


def main():
    with open(DESCRIPTOR, encoding="utf-8") as source:
        document = json.load(source)
    look_lists = {}
    for control in document["controls"]:
        key = (control["class"], control["skin"])
        look_lists[key] = look_list_of(control["class"])
    # The helpers collect every component they made in these lists; they replace what an earlier run wrote.
    sections = {"colorizers": kit.colorizers, "parts": kit.parts, "nonClientLists": kit.non_client_lists,
                "looks": kit.looks}
    look_lists = prefixed(sections, look_lists)
    document.update(sections)
    for control in document["controls"]:
        control["lookList"] = look_lists[(control["class"], control["skin"])]
    temporary = DESCRIPTOR + ".tmp"
    with open(temporary, "w", encoding="utf-8") as out:
        json.dump(document, out, indent=1, ensure_ascii=False)
        out.write("\n")
    os.replace(temporary, DESCRIPTOR)


if __name__ == "__main__":
    main()
