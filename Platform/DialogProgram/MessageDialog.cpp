#include "MessageDialog.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DialogPlacement.h"
#include "GtkText.h"
#include "Platform/Window/MessageBoxLayout.h"

using namespace Platform;

namespace DialogProgram {

namespace {

struct Button {
    const char* gtkLabel;  // GTK's own label, which GTK's translations know
    std::string_view answer;
};

std::vector<Button> ButtonsOf(std::string_view buttons) {
    if (buttons == MessageButtonsOkCancel) {
        return {{"_OK", MessageAnswerOk}, {"_Cancel", MessageAnswerCancel}};
    }
    if (buttons == MessageButtonsYesNo) {
        return {{"_Yes", MessageAnswerYes}, {"_No", MessageAnswerNo}};
    }
    if (buttons == MessageButtonsYesNoCancel) {
        return {{"_Yes", MessageAnswerYes}, {"_No", MessageAnswerNo}, {"_Cancel", MessageAnswerCancel}};
    }
    return {{"_OK", MessageAnswerOk}};
}

const char* IconNameOf(std::string_view icon) {
    if (icon == "error") return "dialog-error";
    if (icon == "warning") return "dialog-warning";
    if (icon == "question") return "dialog-question";
    if (icon == "information") return "dialog-information";
    return nullptr;
}

GtkMessageType MessageTypeOf(std::string_view icon) {
    if (icon == "error") return GTK_MESSAGE_ERROR;
    if (icon == "warning") return GTK_MESSAGE_WARNING;
    if (icon == "question") return GTK_MESSAGE_QUESTION;
    if (icon == "information") return GTK_MESSAGE_INFO;
    return GTK_MESSAGE_OTHER;
}

// The work area of the screen the box opens on, in GTK's units.
GdkRectangle PrimaryWorkArea() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr) {
        monitor = gdk_display_get_monitor(display, 0);
    }
    GdkRectangle area{0, 0, 1024, 768};
    if (monitor != nullptr) {
        gdk_monitor_get_workarea(monitor, &area);
    }
    return area;
}

// The text's room on the screen, in lines and characters of the box's font: what the buttons, the margins and the
// window manager's frame leave of the work area.
MessageBoxRoom RoomFor(GtkWidget* label, const GdkRectangle& area) {
    PangoLayout* layout = gtk_widget_create_pango_layout(label, "M");
    int charWidth = 0;
    int lineHeight = 0;
    pango_layout_get_pixel_size(layout, &charWidth, &lineHeight);
    g_object_unref(layout);
    return {std::max(2, (area.height - 200) / std::max(1, lineHeight)),
            std::max(20, (area.width - 200) / std::max(1, charWidth))};
}

// The text in a label that scrolls once it is larger than the screen leaves room for. A text of more lines than
// the screen holds is cut as every box's text is (GTK would take minutes to lay out thousands of wrapped lines).
GtkWidget* ScrollingText(const std::string& text, const std::string& title) {
    const GdkRectangle area = PrimaryWorkArea();
    GtkWidget* label = gtk_label_new(nullptr);
    gtk_label_set_text(GTK_LABEL(label), FitMessageBoxText(text, title, RoomFor(label, area)).c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 80);
    gtk_label_set_selectable(GTK_LABEL(label), FALSE);
    GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_propagate_natural_width(GTK_SCROLLED_WINDOW(scrolled), TRUE);
    gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(scrolled), TRUE);
    // The buttons, the margins and the window manager's frame take the rest.
    gtk_scrolled_window_set_max_content_height(GTK_SCROLLED_WINDOW(scrolled), std::max(100, area.height - 200));
    gtk_scrolled_window_set_max_content_width(GTK_SCROLLED_WINDOW(scrolled), std::max(200, area.width - 200));
    gtk_container_add(GTK_CONTAINER(scrolled), label);
    gtk_widget_show_all(scrolled);
    return scrolled;
}

GtkWidget* CreateMessageBox(const FileDialogArguments& arguments, const std::vector<Button>& buttons) {
    GtkWidget* dialog =
        gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, MessageTypeOf(arguments.icon), GTK_BUTTONS_NONE, nullptr);
    gtk_window_set_title(GTK_WINDOW(dialog), arguments.title.c_str());
    // The dialog's own text label does not scroll: the text goes into one that does, in its place.
    GtkWidget* messageArea = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
    GList* labels = gtk_container_get_children(GTK_CONTAINER(messageArea));
    for (GList* item = labels; item != nullptr; item = item->next) {
        gtk_widget_set_no_show_all(GTK_WIDGET(item->data), TRUE);
        gtk_widget_hide(GTK_WIDGET(item->data));
    }
    g_list_free(labels);
    gtk_box_pack_start(GTK_BOX(messageArea), ScrollingText(arguments.text, arguments.title), TRUE, TRUE, 0);
    if (const char* iconName = IconNameOf(arguments.icon)) {
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        GtkWidget* image = gtk_image_new_from_icon_name(iconName, GTK_ICON_SIZE_DIALOG);
        gtk_widget_set_valign(image, GTK_ALIGN_START);
        gtk_widget_show(image);
        gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
        G_GNUC_END_IGNORE_DEPRECATIONS
        gtk_window_set_icon_name(GTK_WINDOW(dialog), iconName);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), GtkText(buttons[i].gtkLabel), static_cast<int>(i));
    }
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), 0);
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
    return dialog;
}

}  // namespace

std::optional<std::string_view> RunMessageBox(const FileDialogArguments& arguments) {
    const std::vector<Button> buttons = ButtonsOf(arguments.buttons);
    GtkWidget* dialog = CreateMessageBox(arguments, buttons);
    PlaceOverOwner(GTK_WINDOW(dialog), arguments.parentWindow);
    // Escape and the close box give GTK_RESPONSE_DELETE_EVENT: no button.
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    if (response < 0 || static_cast<size_t>(response) >= buttons.size()) {
        return std::nullopt;
    }
    return buttons[static_cast<size_t>(response)].answer;
}

}  // namespace DialogProgram
