// orvo-file-dialog: shows one GTK file chooser or message box as its arguments ask (see
// Platform/Shell/FileDialogProtocol.h; a box's text comes on standard input), prints the chosen path(s) or the
// button pressed and exits 0; exits 1 on cancel.
#include <gtk/gtk.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DialogPlacement.h"
#include "GtkText.h"
#include "MessageDialog.h"
#include "Platform/Shell/FileDialogProtocol.h"

using namespace Platform;

namespace {

GtkFileChooserAction ActionOf(FileDialogMode mode) {
    switch (mode) {
    case FileDialogMode::Save:
        return GTK_FILE_CHOOSER_ACTION_SAVE;
    case FileDialogMode::Folder:
        return GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    default:
        return GTK_FILE_CHOOSER_ACTION_OPEN;
    }
}

const char* AcceptLabelOf(FileDialogMode mode) {
    switch (mode) {
    case FileDialogMode::Save:
        return "_Save";
    case FileDialogMode::Folder:
        return "_Select";
    default:
        return "_Open";
    }
}

void AddFilters(GtkFileChooser* chooser, const std::vector<FileDialogFilter>& filters) {
    for (const FileDialogFilter& filter : filters) {
        GtkFileFilter* gtkFilter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtkFilter, filter.description.c_str());
        for (const std::string& pattern : filter.patterns) {
            gtk_file_filter_add_pattern(gtkFilter, CaseInsensitiveGlob(pattern).c_str());
        }
        gtk_file_chooser_add_filter(chooser, gtkFilter);  // the chooser takes the filter
    }
}

GtkWidget* CreateChooser(const FileDialogArguments& arguments) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        arguments.title.c_str(), nullptr, ActionOf(arguments.mode), DialogProgram::GtkText("_Cancel"),
        GTK_RESPONSE_CANCEL, DialogProgram::GtkText(AcceptLabelOf(arguments.mode)), GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_select_multiple(chooser, arguments.mode == FileDialogMode::OpenMultiple);
    std::error_code error;
    if (!arguments.initialFolder.empty() && std::filesystem::is_directory(arguments.initialFolder, error)) {
        gtk_file_chooser_set_current_folder(chooser, arguments.initialFolder.c_str());
    }
    if (arguments.mode == FileDialogMode::Save) {
        // The default extension is added after the choice, so the overwrite question is asked here too.
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
        gtk_file_chooser_set_current_name(chooser, arguments.defaultName.c_str());
    }
    AddFilters(chooser, arguments.filters);
    // About the size of the window it belongs to, whatever the desktop's scale: GTK's own first size is in
    // pixels and fills a scaled screen.
    const DialogProgram::OwnerArea owner = DialogProgram::FindOwnerArea(arguments.parentWindow);
    DialogProgram::PlaceOverOwner(GTK_WINDOW(dialog), arguments.parentWindow, owner.width, owner.height);
    return dialog;
}

std::vector<std::string> ChosenPaths(GtkFileChooser* chooser) {
    std::vector<std::string> paths;
    GSList* files = gtk_file_chooser_get_filenames(chooser);  // local paths only; other places are left out
    for (GSList* item = files; item != nullptr; item = item->next) {
        paths.emplace_back(static_cast<const char*>(item->data));
    }
    g_slist_free_full(files, g_free);
    return paths;
}

// The folder the chooser shows, as a one-path list; empty when it shows no local folder.
std::vector<std::string> CurrentFolder(GtkFileChooser* chooser) {
    std::vector<std::string> paths;
    if (gchar* folder = gtk_file_chooser_get_current_folder(chooser)) {
        paths.emplace_back(folder);
        g_free(folder);
    }
    return paths;
}

bool ConfirmReplace(GtkWindow* parent, const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    GtkWidget* question = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO,
                                                 "%s already exists.\nDo you want to replace it?", name.c_str());
    const bool replace = gtk_dialog_run(GTK_DIALOG(question)) == GTK_RESPONSE_YES;
    gtk_widget_destroy(question);
    return replace;
}

// Runs the chooser until the user chooses something acceptable or cancels; empty on cancel.
std::vector<std::string> RunChooser(GtkWidget* dialog, const FileDialogArguments& arguments) {
    while (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        std::vector<std::string> paths = ChosenPaths(GTK_FILE_CHOOSER(dialog));
        if (paths.empty() && arguments.mode == FileDialogMode::Folder) {
            // A folder typed into the location bar and accepted is shown, not selected: it is the choice.
            paths = CurrentFolder(GTK_FILE_CHOOSER(dialog));
        }
        if (paths.empty()) {
            return {};
        }
        if (arguments.mode != FileDialogMode::Save) {
            return paths;
        }
        const std::string path = WithDefaultExtension(paths.front(), arguments.defaultExtension);
        std::error_code error;
        if (!arguments.overwritePrompt || !std::filesystem::exists(path, error) ||
            ConfirmReplace(GTK_WINDOW(dialog), path)) {
            return {path};
        }
    }
    return {};
}

// A message box's text: all of standard input.
bool ReadStandardInput(std::string& text) {
    char buffer[65536];
    while (true) {
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<size_t>(count));
        } else if (count == 0) {
            return true;
        } else if (errno != EINTR) {
            return false;
        }
    }
}

}  // namespace

// GTK keeps its memory until the process ends, and the caller takes the answer only then: a leak check of the
// toolkit at exit (in a build with the leak sanitizer) would only keep the caller's windows waiting.
extern "C" int __lsan_is_turned_off() { return 1; }

int main(int argc, char** argv) {
    const std::vector<std::string> line(argv + 1, argv + argc);
    std::optional<FileDialogArguments> arguments = ParseFileDialogCommandLine(line);
    if (!arguments) {
        std::fprintf(stderr, "orvo-file-dialog: unusable arguments\n");
        return FileDialogExitBadArguments;
    }
    if (arguments->mode == FileDialogMode::Message && !ReadStandardInput(arguments->text)) {
        std::fprintf(stderr, "orvo-file-dialog: the box's text cannot be read from standard input\n");
        return FileDialogExitBadArguments;
    }
    // The owner is an X window (on an X server, or on Xwayland in a Wayland session): a dialog tied to it and
    // placed over it must be on the same display, whichever backend the desktop asks GTK to prefer.
    if (arguments->parentWindow != 0) {
        g_setenv("GDK_BACKEND", "x11", TRUE);
    }
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "orvo-file-dialog: no display to show the dialog on\n");
        return FileDialogExitNoDisplay;
    }
    if (arguments->mode == FileDialogMode::Message) {
        const std::optional<std::string_view> answer = DialogProgram::RunMessageBox(*arguments);
        if (!answer) {
            return FileDialogExitCancelled;
        }
        std::printf("%.*s\n", static_cast<int>(answer->size()), answer->data());
        std::fflush(stdout);
        return FileDialogExitChosen;
    }
    GtkWidget* dialog = CreateChooser(*arguments);
    const std::vector<std::string> paths = RunChooser(dialog, *arguments);
    gtk_widget_destroy(dialog);
    for (const std::string& path : paths) {
        std::printf("%s\n", path.c_str());
    }
    std::fflush(stdout);
    return paths.empty() ? FileDialogExitCancelled : FileDialogExitChosen;
}
