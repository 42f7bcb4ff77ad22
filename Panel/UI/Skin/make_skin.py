#!/usr/bin/env python3
"""Writes the converter's application descriptor (Application.dsc) and its images.

The descriptor is generated so that its colours, looks and layout stay consistent: every look is built from
the palette below. Run it after changing the skin and commit what it writes:

    python3 Panel/UI/Skin/make_skin.py

The images (logo and drop cursors) are drawn with ImageMagick's `convert` when it is installed; without it the
committed images are kept.
"""
import json
import os
import shutil
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))

# The nine languages the framework's built-in strings come in.
LOCALES = [9, 10, 7, 17, 12, 16, 18, 31748, 4]

# ---- Palette (ARGB as #RRGGBBAA text, the descriptor's colour form) ----
COLORS = {
    "window": "#F3F4F6FF",
    "surface": "#FFFFFFFF",
    "surfaceAlt": "#F7F8FAFF",
    "header": "#E9ECF1FF",
    "border": "#C5CBD3FF",
    "borderStrong": "#8E97A3FF",
    "text": "#1E2329FF",
    "textMuted": "#5B6470FF",
    "textDisabled": "#A0A6AEFF",
    "textOnAccent": "#FFFFFFFF",
    "accent": "#2F6FDBFF",
    "accentHover": "#4682E6FF",
    "accentPressed": "#2458B5FF",
    "accentDisabled": "#A9C0E8FF",
    "button": "#FBFBFCFF",
    "buttonHover": "#EEF2F8FF",
    "buttonPressed": "#DCE3EEFF",
    "buttonDisabled": "#EEEFF1FF",
    "focus": "#2F6FDBFF",
    "selection": "#D7E5FBFF",
    "selectionHover": "#C8DBF9FF",
    "rowHover": "#EEF3FBFF",
    "menuBar": "#2A2F37FF",
    "menuBarHover": "#3B424DFF",
    "menuBarPressed": "#4A5361FF",
    "menuText": "#F2F4F7FF",
    "tooltip": "#2A2F37F0",
    "transparent": "#00000000",
    "almostTransparent": "#FFFFFF02",
    "progressTrack": "#E4E8EEFF",
    # Light enough that the bar's dark texts read on it as on the track (more than 4.5:1 on both).
    "progressFill": "#93D3A9FF",
    # The focus mark on filled buttons, which the blue mark would not stand out from (3:1 on every fill).
    "focusOnAccent": "#000000FF",
}

FONT_FAMILY = "DejaVu Sans"
FONT_SIZE = 9

colorizers = []
parts = []
non_client_lists = []
looks = []
controls = []
_known_looks = set()


def colour_part(colour):
    """The name of a stretched part filled with a palette colour, made on first use."""
    name = "Fill." + colour
    if not any(p["name"] == name for p in parts):
        colorizers.append({"name": "Color." + colour, "type": "solid", "color": COLORS[colour]})
        parts.append({"name": name, "width": 4, "height": 4, "resize": "stretch", "colorizer": "Color." + colour})
    return name


def image_part(name, image, width, height):
    parts.append({"name": name, "width": width, "height": height, "resize": "stretch",
                  "imageFile": image, "imageLocX": 0, "imageLocY": 0})
    return name


def ring(colour, width=1, at=0):
    """The parts of a frame of width pixels in colour, at pixels inside the control's edge."""
    part = colour_part(colour)
    return [
        {"name": part, "offsetLeft": at, "offsetTop": at, "offsetBottom": at, "width": width},
        {"name": part, "offsetRight": at, "offsetTop": at, "offsetBottom": at, "width": width},
        {"name": part, "offsetLeft": at, "offsetTop": at, "offsetRight": at, "height": width},
        {"name": part, "offsetLeft": at, "offsetRight": at, "offsetBottom": at, "height": width},
    ]


def frame(colour, width=1):
    """A non-client list drawing a frame of width pixels in colour around the control."""
    name = "Frame.%s.%d" % (colour, width)
    if not any(n["name"] == name for n in non_client_lists):
        non_client_lists.append({"name": name, "parts": ring(colour, width)})
    return name


def look(name, fill, text="text", border=None, border_width=1, x_align=0.0, inset_left=4, inset_right=4,
         extra_parts=None, y_align=0.5, inset_bottom=0, inset=None, inset_top=None):
    """A look: fill colour, optional frame, text colour and alignment. Returns its name.

    The client area lies inset pixels inside the edge (by default inside the frame), inset_top at the top."""
    if name in _known_looks:
        return name
    _known_looks.add(name)
    if inset is None:
        inset = border_width if border else 0
    if inset_top is None:
        inset_top = inset
    entry = {"name": name,
             "clientPart": {"name": colour_part(fill), "offsetLeft": inset, "offsetTop": inset_top,
                            "offsetRight": -inset, "offsetBottom": -inset}}
    if border or extra_parts:
        list_name = frame(border, border_width) if border else None
        if extra_parts:
            list_name = "List." + name
            entries = []
            if border:
                entries += next(n for n in non_client_lists if n["name"] == frame(border, border_width))["parts"]
            entries += extra_parts
            non_client_lists.append({"name": list_name, "parts": entries})
        entry["nonClientList"] = list_name
    if text:
        entry["text"] = {"xAlignment": x_align, "xRelOffset": [0, 1], "xAbsOffset": [inset_left, -inset_right],
                         "yAlignment": y_align, "yRelOffset": [0, 1], "yAbsOffset": [0, -inset_bottom],
                         "part": colour_part(text)}
    looks.append(entry)
    return name


def control_skin(cls, skin, look_list, children=None):
    entry = {"class": cls, "skin": skin, "lookList": look_list}
    if children:
        entry["subControls"] = children
    controls.append(entry)


# ---- Layout helpers ----

def axis(pos=0, size=0, size_ref="self", rel_size=0.0, anchor=0.0, rel_pos=0.0, ref="client", docked=False,
         min_ref="self", min_size=0):
    return {"position": {"anchor": anchor, "docked": docked, "relOffset": rel_pos, "absOffset": pos,
                         "reference": ref},
            "size": {"relOffset": rel_size, "absOffset": size, "reference": size_ref},
            "minSize": {"relOffset": 0, "absOffset": min_size, "reference": min_ref},
            "maxSize": {"relOffset": 0, "absOffset": 0, "reference": "self"}}


def layout(x, y, tab_stop=0, clip=True, z_order=0, order=0, visible=True):
    return {"clip": clip, "zOrder": z_order, "tabStop": tab_stop, "visible": visible, "lOrder": order,
            "xPlacement": x, "yPlacement": y}


def fill_parent():
    return axis(0, 0, "client", 1.0)


def span(start, end_margin, ref="client"):
    """An axis from start pixels after the parent's start to end_margin pixels before its end."""
    return axis(start, -end_margin, ref, 1.0, ref=ref)


# The file table's parts are placed against the table itself, not its client area: the table's client area is
# where its first column lies. A column starts at a share of the table's width (or 1 pixel, inside its frame) and
# ends at another; the last leaves room for the scroll bar.
SCROLL_BAR = 14


def column(start, end):
    left = axis(1, 0, ref="parent") if start == 1 else axis(0, 0, rel_pos=start, ref="parent")
    far = -(SCROLL_BAR + 1) if end == 1.0 else 0
    left["size"] = {"relOffset": end, "absOffset": far, "reference": "parent"}
    return left


def header_row():
    return axis(1, 24, ref="parent", docked=True)


def rows_area():
    return axis(25, -1, "parent", 1.0, ref="parent")


def from_end(margin, size):
    """An axis placed size pixels long, margin pixels before the parent's end."""
    return axis(-margin, size, anchor=1.0, rel_pos=1.0)


def strings(entries):
    return [{"id": key, "help": "", "strings": [{"lcid": 9, "text": text}]} for key, text in entries]


def sub(name, cls, skin, lay, label=None, table=None, params=None, font=None):
    entry = {"name": name, "class": cls, "skin": skin, "layout": lay}
    entries = list(table or [])
    if label is not None:
        entries.insert(0, ("LABEL", label))
    if entries:
        entry["stringTable"] = strings(entries)
    if params:
        entry["createParams"] = [{"id": key, "type": kind, "value": value} for key, kind, value in params]
    if font:
        entry["font"] = font
    return entry


def font(size=None, style=None, wrap=False, clip=False, grow=False):
    entry = {"inheritsFromParent": False, "family": FONT_FAMILY, "size": size or FONT_SIZE}
    if grow:
        # The control is never lower than its text: rows grow with a larger font or a taller script.
        entry["yOverflow"] = "expand"
    if style:
        entry["style"] = style
    if wrap:
        entry["xOverflow"] = "wrap"
    if clip:
        entry["xOverflow"] = "clip"
    return entry


# ---- Look families ----

def button_looks(prefix, normal, hover, pressed, disabled, on, on_hover, on_pressed, text, text_disabled,
                 border, focus_border, focus_width=1, disabled_border=None):
    """The fourteen looks of a button: off, hover, pressed, three focused, disabled, and the same when on."""
    names = []
    muted_edge = disabled_border or border
    for state, (fill, fg, edge) in [
        ("Off", (normal, text, border)), ("OffHover", (hover, text, border)),
        ("OffPressed", (pressed, text, border)), ("OffFocused", (normal, text, focus_border)),
        ("OffFocusedHover", (hover, text, focus_border)), ("OffFocusedPressed", (pressed, text, focus_border)),
        ("OffDisabled", (disabled, text_disabled, muted_edge)),
        ("On", (on, text, border)), ("OnHover", (on_hover, text, border)),
        ("OnPressed", (on_pressed, text, border)), ("OnFocused", (on, text, focus_border)),
        ("OnFocusedHover", (on_hover, text, focus_border)), ("OnFocusedPressed", (on_pressed, text, focus_border)),
        ("OnDisabled", (disabled, text_disabled, muted_edge)),
    ]:
        width = focus_width if "Focused" in state else 1
        names.append(look("%s.%s" % (prefix, state), fill, fg, edge, border_width=width, x_align=0.5))
    return names


# The box of a check button in its states: (image, fill, edge, tick). Drawn as whole images, since the docked
# parts of one look do not keep their order and so cannot be stacked.
CHECK_BOXES = [
    ("CheckBoxOff.png", "#FFFFFF", "#8E97A3", None),
    ("CheckBoxOffHover.png", "#EEF2F8", "#2F6FDB", None),
    ("CheckBoxOffDisabled.png", "#EEEFF1", "#C5CBD3", None),
    ("CheckBoxOn.png", "#2F6FDB", "#2458B5", "#FFFFFF"),
    ("CheckBoxOnHover.png", "#4682E6", "#2458B5", "#FFFFFF"),
    ("CheckBoxOnDisabled.png", "#A9C0E8", "#A9C0E8", "#FFFFFF"),
]


def check_box_part(image):
    name = "CheckBox." + image[:-4]
    if not any(p["name"] == name for p in parts):
        image_part(name, image, 48, 48)
    return name


def check_button_looks(prefix):
    """A check box: a square at the left with the label beside it; a checked square is filled and ticked."""
    names = []
    box = 16
    for state, image, fg in [
        ("Off", "CheckBoxOff.png", "text"), ("OffHover", "CheckBoxOffHover.png", "text"),
        ("OffPressed", "CheckBoxOffHover.png", "text"), ("OffFocused", "CheckBoxOff.png", "text"),
        ("OffFocusedHover", "CheckBoxOffHover.png", "text"), ("OffFocusedPressed", "CheckBoxOffHover.png", "text"),
        ("OffDisabled", "CheckBoxOffDisabled.png", "textDisabled"),
        ("On", "CheckBoxOn.png", "text"), ("OnHover", "CheckBoxOnHover.png", "text"),
        ("OnPressed", "CheckBoxOnHover.png", "text"), ("OnFocused", "CheckBoxOn.png", "text"),
        ("OnFocusedHover", "CheckBoxOnHover.png", "text"), ("OnFocusedPressed", "CheckBoxOnHover.png", "text"),
        ("OnDisabled", "CheckBoxOnDisabled.png", "textDisabled"),
    ]:
        square = [{"name": check_box_part(image), "offsetLeft": 2, "width": box, "height": box}]
        # Focused, a frame goes round box and label: the box alone has no state to show it.
        edge = "focus" if "Focused" in state else None
        # Opaque, so that a click on the label counts: a button lets clicks through where it is clear.
        names.append(look("%s.%s" % (prefix, state), "window", fg, edge, inset_left=box + 8, extra_parts=square))
    return names


def row_looks(prefix, text_left=4):
    """The fourteen looks of a list row, in the row's look order."""
    plan = [
        ("Unselected", "surface", "text"), ("UnselectedHover", "rowHover", "text"),
        ("UnselectedPressed", "selection", "text"), ("UnselectedAlt", "surfaceAlt", "text"),
        ("UnselectedAltHover", "rowHover", "text"), ("UnselectedAltPressed", "selection", "text"),
        # Rows without an item are disabled: clear, so the list's own background and text show.
        ("UnselectedDisabled", "transparent", "textDisabled"),
        ("Selected", "selection", "text"), ("SelectedHover", "selectionHover", "text"),
        ("SelectedPressed", "selectionHover", "text"), ("SelectedAlt", "selection", "text"),
        ("SelectedAltHover", "selectionHover", "text"), ("SelectedAltPressed", "selectionHover", "text"),
        ("SelectedDisabled", "buttonDisabled", "textDisabled"),
    ]
    return [look("%s.%s" % (prefix, state), fill, fg, inset_left=text_left) for state, fill, fg in plan]


def menu_row_looks(prefix, dark):
    background = "menuBar" if dark else "surface"
    hover = "menuBarHover" if dark else "selection"
    fg = "menuText" if dark else "text"
    names = []
    for index in range(14):
        selected = index >= 7
        state = index % 7
        fill = hover if (selected or state in (1, 2, 4, 5)) else background
        colour = "textDisabled" if state == 6 else fg
        names.append(look("%s.%02d" % (prefix, index), fill, colour, inset_left=26, inset_right=8))
    return names


# ---- Controls of the framework the converter's skin uses ----

def scroll_bar_skins():
    arrow = button_looks("ScrollArrow", "header", "buttonHover", "buttonPressed", "header", "header",
                         "buttonHover", "buttonPressed", "textMuted", "textDisabled", None, None)
    control_skin("Framework.Button", "ScrollArrow", arrow)
    thumb = button_looks("ScrollThumb", "border", "borderStrong", "textMuted", "header", "border", "borderStrong",
                         "textMuted", "textMuted", "textDisabled", None, None)
    control_skin("Framework.Button", "ScrollThumb", thumb)
    control_skin("Framework.ScrollChannel", "Vertical", [look("ScrollChannel", "header", None),
                                                         look("ScrollChannel.Paging", "buttonPressed", None)],
                 [sub("thumb", "Framework.Button", "ScrollThumb", layout(span(2, 2), axis(0, 24), -1))])
    control_skin("Framework.ScrollBar", "Vertical", [look("ScrollBar", "header", None)], [
        sub("dec", "Framework.Button", "ScrollArrow", layout(fill_parent(), axis(0, 16), -1), label="\u25B4",
            font=font(8)),
        sub("channel", "Framework.ScrollChannel", "Vertical",
            layout(fill_parent(), span(16, 16), -1)),
        sub("inc", "Framework.Button", "ScrollArrow", layout(fill_parent(), from_end(0, 16), -1), label="\u25BE",
            font=font(8)),
    ])


def vertical_bar(edge=1):
    """A scroll bar edge pixels inside its list's right edge."""
    return sub("vBar", "Framework.ScrollBar", "Vertical",
               layout(axis(-edge, SCROLL_BAR, anchor=1.0, rel_pos=1.0, ref="parent", docked=True),
                      axis(edge, -edge, "parent", 1.0, ref="parent", docked=True), -1))


# A focused list box is framed in the focus colour, this many pixels wide.
LIST_FOCUS_WIDTH = 2


def list_looks(name, fill, border=None):
    """A list box's looks (plain, disabled, focused). Its rows lie inside the room of the focus frame in every
    look, so that they stay put when the focus comes and goes; a plain edge is filled out to that room.

    A list without an edge of its own (a column of the file table) keeps its first row at its top, level with
    the other columns' rows and where a user expects it; there the frame shows on its other three sides."""
    room = LIST_FOCUS_WIDTH
    if border:
        plain = look(name, fill, None, border, inset=room, extra_parts=ring(fill, room - 1, 1))
        focused = look(name + ".Focused", fill, None, "focus", border_width=room)
    else:
        plain = look(name, fill, None, inset=room, inset_top=0)
        focused = look(name + ".Focused", fill, None, "focus", border_width=room, inset_top=0)
    return [plain, plain, focused]


def row_template(cls, skin):
    return sub("templateItem", cls, skin, layout(fill_parent(), axis(0, 22), -1), font=font(grow=True))


def framework_skins():
    control_skin("Framework.Button", "Default",
                 button_looks("Button", "button", "buttonHover", "buttonPressed", "buttonDisabled", "selection",
                              "selectionHover", "buttonPressed", "text", "textDisabled", "border", "focus"))
    # Disabled, a filled button looks like any disabled button, never like a highlighted default one.
    control_skin("Framework.Button", "Vantor.AccentButton",
                 button_looks("AccentButton", "accent", "accentHover", "accentPressed", "buttonDisabled",
                              "accentPressed", "accentHover", "accentPressed", "textOnAccent", "textDisabled",
                              "accentPressed", "focusOnAccent", focus_width=2, disabled_border="border"))
    control_skin("Framework.Button", "Ambrel.CheckButton", check_button_looks("CheckButton"))
    control_skin("Framework.Button", "Button.AlmostTransparent",
                 [look("AlmostTransparent", "almostTransparent", None)] * 14)
    control_skin("Framework.Label", "Default", [look("Label", "transparent", "text", inset_left=0, inset_right=0)])
    control_skin("Framework.Label", "Vantor.Muted", [look("Label.Muted", "transparent", "textMuted", inset_left=0,
                                                          inset_right=0)])
    control_skin("Framework.Label", "Vantor.Centered", [look("Label.Centered", "transparent", "text", x_align=0.5)])
    control_skin("Framework.Label", "Ambrel.ColumnHeader", [look("ColumnHeader", "header", "textMuted")])
    # The logo is drawn at twice its shown size, so that it stays sharp at 192 DPI.
    looks.append({"name": "Logo.Image", "clientPart": {"name": image_part("Logo.Picture", "Logo.png", 192, 192),
                                                       "offsetLeft": 0, "offsetTop": 0, "offsetRight": 0,
                                                       "offsetBottom": 0}})
    control_skin("Framework.Label", "Vantor.Logo", ["Logo.Image"])
    control_skin("Framework.Label", "Vantor.Right", [look("Label.Right", "transparent", "textMuted", x_align=1.0,
                                                          inset_left=0, inset_right=0)])
    control_skin("Framework.Label", "Vantor.RightText", [look("Label.RightText", "transparent", "text", x_align=1.0,
                                                              inset_left=0, inset_right=0)])
    control_skin("Framework.ToolTip", "Default", [look("ToolTip", "tooltip", "menuText", "borderStrong")])
    control_skin("Framework.Panel", "Vantor.ProgressFill", [look("ProgressFill", "progressFill", None)])
    scroll_bar_skins()

    # The bordered text box that edits output names in place.
    text_looks = ([look("ListBoxItem.WhiteBG.BlackText", "surface", "text")] +
                  [look("TextBox.WhiteBackground.Normal", "surface", "text", "accent", inset_left=4,
                        inset_right=4)] * 7 +
                  [look("TextBox.BorderedTextBox.Selected", "accent", "textOnAccent", inset_left=4,
                        inset_right=4)] * 6)
    control_skin("Framework.TextBox", "BorderedTextBox", text_looks)

    # Menus: the dark bar, its drop-downs and the light context menu.
    bar_item = [look("MenuBarItem.Normal", "menuBar", "menuText", x_align=0.5, inset_left=10, inset_right=10),
                look("MenuBarItem.Hover", "menuBarHover", "menuText", x_align=0.5, inset_left=10, inset_right=10),
                look("MenuBarItem.Open", "menuBarPressed", "menuText", x_align=0.5, inset_left=10, inset_right=10),
                look("MenuBarItem.Disabled", "menuBar", "textDisabled", x_align=0.5, inset_left=10,
                     inset_right=10)]
    for popup_skin, item_skin, dark in [("Harrow.MainMenu", "Harrow.MainMenu.MenuItem", True),
                                        ("Skinning.MainMenu", "Skinning.MenuItem", False)]:
        edge = "borderStrong"
        control_skin("Framework.Button", item_skin + ".Check", [look("MenuCheck", "transparent", None)] * 7 +
                     [look("MenuCheck.On", "accent", None)] * 7)
        control_skin("Framework.Label", item_skin + ".HotKey",
                     [look(item_skin + ".HotKeyText", "transparent", "menuText" if dark else "textMuted",
                           x_align=1.0, inset_left=0, inset_right=0)])
        control_skin("Framework.MenuItem", item_skin, menu_row_looks(item_skin, dark), [
            sub("checkBox", "Framework.Button", item_skin + ".Check",
                layout(axis(8, 10), axis(0, 10, anchor=0.5, rel_pos=0.5), -1)),
            sub("hotKeyLabel", "Framework.Label", item_skin + ".HotKey",
                layout(axis(-8, 60, anchor=1.0, rel_pos=1.0), axis(0, 0, "client", 1.0), -1), font=font()),
        ])
        control_skin("Framework.PopupMenu", popup_skin,
                     [look(popup_skin + ".Background", "menuBar" if dark else "surface", None, edge)], [
                         sub("corner", "Framework.Panel", "Vantor.Plain",
                             layout(axis(0, 0, anchor=1.0, rel_pos=1.0), axis(0, 0, anchor=1.0, rel_pos=1.0), -1)),
                         sub("hBar", "Framework.ScrollBar", "Vertical",
                             layout(axis(0, 0), axis(0, 0, anchor=1.0, rel_pos=1.0), -1, visible=False)),
                         sub("vBar", "Framework.ScrollBar", "Vertical",
                             layout(axis(0, 0, anchor=1.0, rel_pos=1.0), axis(0, 0), -1, visible=False)),
                         sub("templateItem", "Framework.MenuItem", item_skin, layout(fill_parent(), axis(0, 24), -1),
                             font=font(grow=True)),
                     ])
    control_skin("Framework.Panel", "Vantor.Plain", [look("Plain", "transparent", None)])
    control_skin("Framework.ComboMenu", "Harrow.MainMenu.MenuItem", bar_item, [
        sub("popupMenu", "Framework.PopupMenu", "Harrow.MainMenu",
            # A menu takes the focus while it is open, so it must be a tab stop (a negative one is never focused).
            layout(axis(0, 75, ref="parent"), axis(-4, 77, rel_pos=1.0, ref="parent"), 0, clip=False, z_order=999)),
    ])
    control_skin("Framework.MainMenu", "MainMenuBar.Dark", [look("MenuBar", "menuBar", None)], [
        sub("templateMenu", "Framework.ComboMenu", "Harrow.MainMenu.MenuItem",
            layout(axis(0, 48), axis(0, 24, anchor=0.5, rel_pos=0.5)), font=font()),
    ])


# ---- The converter's own controls ----

def file_table():
    check = button_looks("RemoveBox", "surface", "buttonHover", "buttonPressed", "buttonDisabled", "accent",
                         "accentHover", "accentPressed", "textMuted", "textDisabled", "borderStrong", "focus")
    control_skin("Framework.Button", "Ambrel.RemoveBox", check)
    control_skin("Framework.CheckedListBoxItem", "Ambrel.FileRow", row_looks("FileRow", text_left=28), [
        sub("checkBox", "Framework.Button", "Ambrel.RemoveBox",
            layout(axis(6, 16), axis(0, 16, anchor=0.5, rel_pos=0.5), -1), label="\u00D7", font=font(8)),
    ])
    control_skin("Framework.ListBoxItem", "Harrow.ListBoxItem.Editable.TextBox", row_looks("NameRow"), [
        sub("editable", "Framework.TextBox", "BorderedTextBox", layout(fill_parent(), axis(0, 0, "client", 1.0), -1),
            font=font()),
    ])
    # The table's columns are the list boxes that take its focus.
    column_looks = list_looks("Column", "transparent")
    control_skin("Framework.CheckedListBox", "Ambrel.FileColumn", column_looks,
                 [row_template("Framework.CheckedListBoxItem", "Ambrel.FileRow")])
    control_skin("Framework.ListBox", "Ambrel.NameColumn", column_looks,
                 [row_template("Framework.ListBoxItem", "Harrow.ListBoxItem.Editable.TextBox")])
    header_font = font(style=1)
    control_skin("Ambrel.MultiColumnListBox", "Ambrel.MultiColumnListBox.ConversionSamples",
                 [look("FileTable", "surface", "textMuted", "border", x_align=0.5, y_align=1.0, inset_bottom=14)], [
                     sub("labelColumnHeader1", "Framework.Label", "Ambrel.ColumnHeader",
                         layout(column(1, 0.58), header_row()),
                         label="Input File Path", font=header_font),
                     sub("labelColumnHeader2", "Framework.Label", "Ambrel.ColumnHeader",
                         layout(column(0.58, 1.0), header_row()),
                         label="Output File Name", font=header_font),
                     sub("listboxNoScroll1", "Framework.CheckedListBox", "Ambrel.FileColumn",
                         layout(column(1, 0.58), rows_area())),
                     sub("listboxNoScroll2", "Framework.ListBox", "Ambrel.NameColumn",
                         layout(column(0.58, 1.0), rows_area())),
                     vertical_bar(),
                 ])
    control_skin("Framework.ListBoxItem", "Vantor.StatusRow", row_looks("StatusRow"))
    control_skin("Framework.ListBox", "Vantor.StatusList", list_looks("StatusList", "surface", "border"), [
        row_template("Framework.ListBoxItem", "Vantor.StatusRow"), vertical_bar(LIST_FOCUS_WIDTH)])
    control_skin("Framework.ProgressBar", "Vantor.Progress", [look("Progress", "progressTrack", None, "border")], [
        sub("activeOverlay", "Framework.Panel", "Vantor.ProgressFill", layout(axis(1, 0), axis(1, -2, "client", 1.0))),
        # The number is right-aligned against the "%" that follows it, which the bar itself never writes.
        sub("percentCompleteLabel", "Framework.Label", "Vantor.RightText", layout(axis(4, 30), fill_parent()),
            font=font()),
        sub("percentSymbolLabel", "Framework.Label", "Default", layout(axis(35, 16), fill_parent()), label="%",
            font=font()),
        sub("timeRemainingLabel", "Framework.Label", "Vantor.RightText",
            layout(axis(-10, 320, anchor=1.0, rel_pos=1.0), fill_parent()), font=font()),
    ])


def main_control():
    menu = sub("mainMenu", "Framework.MainMenu", "MainMenuBar.Dark", layout(fill_parent(), axis(0, 24), -1),
               table=[("CONTEXT_MENU0.00.NID_MENU_FILE_CONVERT_REQ", "Convert..."), ("CONTEXT_MENU0.01.-", "-"),
                      ("CONTEXT_MENU0.02.NID_MENU_FILE_EXIT_REQ", "Exit | Exit"),
                      ("CONTEXT_MENU1.00.NID_MENU_HELP_ABOUT_REQ", "About | About"),
                      ("MENU_LABEL.00", "File"), ("MENU_LABEL.01", "Help")], font=font())
    wide = span(16, 16)
    children = [
        menu,
        sub("infoTextLabel", "Framework.Label", "Default", layout(wide, axis(36, 22)),
            label="Drag and drop files below, then press Convert", font=font(10)),
        sub("filesListMultiColumnListBox", "Ambrel.MultiColumnListBox",
            "Ambrel.MultiColumnListBox.ConversionSamples", layout(wide, span(64, 242), 1),
            label="Drag And Drop Samples Here!", font=font(11)),
        sub("clearAllButton", "Framework.Button", "Default", layout(axis(16, 110), from_end(194, 32), 2),
            label="Clear All", font=font()),
        sub("convertButton", "Framework.Button", "Vantor.AccentButton",
            layout(from_end(16, 130), from_end(194, 32), 3), label="Convert...", font=font(style=1)),
        sub("progressBar", "Framework.ProgressBar", "Vantor.Progress", layout(wide, from_end(156, 24), -1)),
        sub("statusLabel", "Framework.Label", "Vantor.Muted", layout(wide, from_end(130, 20)), label="Status",
            font=font()),
        sub("statusListBox", "Framework.ListBox", "Vantor.StatusList", layout(wide, from_end(16, 110), 4),
            font=font()),
    ]
    control_skin("Vantor.MainControl", "Vantor.MainControl", [look("Window", "window", None)], children)
    return sub("mainControl", "Vantor.MainControl", "Vantor.MainControl",
               layout(axis(0, 780, min_size=560), axis(0, 560, min_size=420)), label="Tessaly", font=font())


def output_file_exists_dialog():
    skin = "Ambrel.OutputFileExistsDialog:outputFileExistsDialog"
    control_skin("Ambrel.OutputFileExistsDialog", skin, [look("Dialog", "window", None)], [
        sub("labelInfoText", "Framework.Label", "Default", layout(span(20, 20), axis(20, 64)),
            label="The File %s exists in the selected folder, Would you like to Replace the old file with the new one?",
            font=font(wrap=True)),
        sub("buttonApplyToAll", "Framework.Button", "Ambrel.CheckButton", layout(axis(20, 140), from_end(20, 30), 3),
            label="Apply To All", params=[("AUTO_VALUE_SET", "bool", "True")], font=font()),
        sub("buttonOverwrite", "Framework.Button", "Vantor.AccentButton",
            layout(from_end(132, 104), from_end(20, 30), 1), label="Overwrite", font=font()),
        sub("buttonSkip", "Framework.Button", "Default", layout(from_end(20, 104), from_end(20, 30), 2),
            label="Skip", font=font()),
    ])
    return sub("outputFileExistsDialog", "Ambrel.OutputFileExistsDialog", skin, layout(axis(0, 520), axis(0, 150)),
               label="File Exists", font=font())


def about_dialog():
    skin = "Ambrel.AboutDialog:aboutDialog"
    logo = layout(axis(0, 96, anchor=0.5, rel_pos=0.5), axis(24, 96), -1)
    control_skin("Ambrel.AboutDialog", skin, [look("Dialog", "window", None)], [
        sub("logoLabel", "Framework.Label", "Vantor.Logo", logo),
        sub("buttonSupport", "Framework.Button", "Button.AlmostTransparent", logo),
        sub("labelTitle", "Framework.Label", "Vantor.Centered", layout(fill_parent(), axis(130, 24)),
            label="Tessaly", font=font(13, style=1)),
        sub("labelProduct", "Framework.Label", "Vantor.Centered", layout(fill_parent(), axis(156, 20)), font=font()),
        sub("labelCopyright", "Framework.Label", "Vantor.Centered", layout(fill_parent(), axis(178, 20)),
            font=font(8)),
        sub("buttonOK", "Framework.Button", "Default", layout(axis(0, 90, anchor=0.5, rel_pos=0.5),
                                                             from_end(16, 30), 1), label="OK", font=font()),
    ])
    return sub("aboutDialog", "Ambrel.AboutDialog", skin, layout(axis(0, 340), axis(0, 264)), label="About",
               font=font())


def descriptor():
    framework_skins()
    file_table()
    top_level = [
        main_control(),
        output_file_exists_dialog(),
        about_dialog(),
        # Not clipped: the tip is made as a child of the control it explains and must show beyond it.
        sub("toolTip", "Framework.ToolTip", "Default", layout(axis(0, 200), axis(0, 22), -1, clip=False),
            font=font(8)),
        sub("contextMenu", "Framework.PopupMenu", "Skinning.MainMenu", layout(axis(0, 160), axis(0, 120), 0,
                                                                              visible=False), font=font()),
    ]
    # The application's hot keys; the edit requests reach the control with the focus through the clipboard.
    application_strings = strings([("URL_SUPPORT", "https://tessaly.example.org/support"),
                                   ("GHK.NID_APP_EXIT_REQ", "Alt+VKEY_F4"),
                                   ("GHK.NID_EDIT_COPY_REQ", "Ctrl+VKEY_C"),
                                   ("GHK.NID_EDIT_CUT_REQ", "Ctrl+VKEY_X"),
                                   ("GHK.NID_EDIT_DELETE_REQ", "VKEY_DELETE"),
                                   ("GHK.NID_EDIT_PASTE_REQ", "Ctrl+VKEY_V")])
    return {
        "version": 1,
        "name": "Tessaly",
        "locales": LOCALES,
        "colorizers": colorizers,
        "parts": parts,
        "nonClientLists": non_client_lists,
        "looks": looks,
        "controls": controls,
        "skins": [{"name": "Default", "font": {"family": FONT_FAMILY, "size": FONT_SIZE},
                   "stringTable": application_strings, "subControls": top_level}],
    }


def draw_images():
    convert = shutil.which("convert")
    if not convert:
        return
    logo = os.path.join(HERE, "Logo.png")
    # A neutral mark: a rounded tile with three rising bars, the idea of a waveform turned into samples.
    subprocess.run([convert, "-size", "192x192", "xc:none",
                    "-fill", "#2F6FDB", "-draw", "roundrectangle 8,8 183,183 36,36",
                    "-fill", "#FFFFFF", "-draw", "roundrectangle 44,104 68,148 8,8",
                    "-draw", "roundrectangle 84,72 108,148 8,8",
                    "-draw", "roundrectangle 124,44 148,148 8,8",
                    "-define", "png:exclude-chunks=date,time", logo], check=True)
    # The check boxes, drawn large so that they stay sharp when scaled down or up.
    for name, fill, edge, tick in CHECK_BOXES:
        command = [convert, "-size", "48x48", "xc:none", "-fill", fill, "-stroke", edge, "-strokewidth", "3",
                   "-draw", "roundrectangle 2,2 45,45 6,6"]
        if tick:
            command += ["-fill", "none", "-stroke", tick, "-strokewidth", "6", "-draw", "polyline 11,25 20,34 37,14"]
        command += ["-define", "png:exclude-chunks=date,time", os.path.join(HERE, name)]
        subprocess.run(command, check=True)
    for name, plus in [("DropMove.png", False), ("DropCopy.png", True)]:
        path = os.path.join(HERE, name)
        command = [convert, "-size", "32x32", "xc:none",
                   "-fill", "#FFFFFF", "-stroke", "#1E2329", "-strokewidth", "1",
                   "-draw", "polygon 1,1 1,19 6,15 10,23 13,22 9,14 16,14",
                   "-draw", "rectangle 14,20 27,29"]
        if plus:
            command += ["-stroke", "none", "-fill", "#2F6FDB", "-draw", "rectangle 19,21 22,28",
                        "-draw", "rectangle 17,23 24,26"]
        command += ["-define", "png:exclude-chunks=date,time", path]
        subprocess.run(command, check=True)


def main():
    with open(os.path.join(HERE, "Application.dsc"), "w", encoding="utf-8") as out:
        json.dump(descriptor(), out, indent=1, ensure_ascii=False)
        out.write("\n")
    draw_images()


if __name__ == "__main__":
    main()
