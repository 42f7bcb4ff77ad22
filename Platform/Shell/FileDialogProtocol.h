#pragma once
// What the program and its dialog program say to each other: the dialog's settings as command-line
// arguments (no shell ever sees them), a message box's text whole on the dialog program's standard input (Linux
// takes no argument over 128 KiB, and a box may list thousands of paths), and the conversions of Windows-style
// filter texts into patterns.
// For a file dialog the dialog program prints the chosen path(s) one per line and exits 0, or exits 1 on
// cancel; for a message box it prints the name of the button pressed and exits 0, or exits 1 when the box
// was closed without one (Escape, the close box). Any other end is a failure of the program itself: exit 2 for
// arguments it cannot use and 3 when GTK finds no display, both before anything is shown.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

constexpr int FileDialogExitChosen = 0;
constexpr int FileDialogExitCancelled = 1;
constexpr int FileDialogExitBadArguments = 2;
constexpr int FileDialogExitNoDisplay = 3;
// Never the program's own: the status the system's loader ends it with when it cannot load it (GTK's libraries
// missing), and a shell's when it finds no such program.
constexpr int FileDialogExitNotLoaded = 127;

enum class FileDialogMode { Open, OpenMultiple, Save, Folder, Message };

// The button sets and icons of a message box, by the names the dialog program takes.
inline constexpr std::string_view MessageButtonsOk = "ok";
inline constexpr std::string_view MessageButtonsOkCancel = "okcancel";
inline constexpr std::string_view MessageButtonsYesNo = "yesno";
inline constexpr std::string_view MessageButtonsYesNoCancel = "yesnocancel";
// The answers it prints: one per button.
inline constexpr std::string_view MessageAnswerOk = "ok";
inline constexpr std::string_view MessageAnswerCancel = "cancel";
inline constexpr std::string_view MessageAnswerYes = "yes";
inline constexpr std::string_view MessageAnswerNo = "no";

struct FileDialogFilter {
    std::string description;
    std::vector<std::string> patterns;  // Windows-style: "*.txt", "*.*"

    bool operator==(const FileDialogFilter&) const = default;
};

// The dialog's settings; all text UTF-8.
struct FileDialogArguments {
    FileDialogMode mode = FileDialogMode::Open;
    std::string title;
    std::string initialFolder;
    std::string defaultName;       // save: the name first proposed
    std::string defaultExtension;  // save: added to a name chosen without one
    bool overwritePrompt = false;  // save: ask before choosing an existing file
    std::vector<FileDialogFilter> filters;
    std::string text;              // message: what the box says; on standard input, never an argument
    std::string buttons;           // message: one of the MessageButtons names
    std::string icon;              // message: "error", "warning", "question", "information" or empty
    unsigned long parentWindow = 0;  // the X window the dialog belongs to (transient for, centred on); 0: none

    bool operator==(const FileDialogArguments&) const = default;
};

// The arguments after the program name (all but the text), and back. Parsing gives nullopt for anything malformed.
std::vector<std::string> ToCommandLine(const FileDialogArguments& arguments);
std::optional<FileDialogArguments> ParseFileDialogCommandLine(std::span<const std::string> arguments);

// "Text Files (*.txt)|*.txt;*.csv|All Files (*.*)|*.*" -> description and pattern pairs. A description
// without patterns at the end is dropped; empty patterns between ";" are skipped.
std::vector<FileDialogFilter> ParseFilterText(std::string_view filter);

// A pattern matched as Windows dialogs match it, case-insensitively: "*.txt" -> "*.[tT][xX][tT]";
// "*.*" and "*" match every name.
std::string CaseInsensitiveGlob(std::string_view pattern);

// The path with the default extension (with or without its dot) appended when its name has none.
std::string WithDefaultExtension(std::string_view path, std::string_view extension);

}  // namespace Platform
