#pragma once
// The application editor and the control editors call each other: the application editor closes, counts and
// opens control editors; a control editor exports through the open application editor and opens it. Each side
// declares what it needs of the other; this joins the two, once, when the application starts.

namespace Orvo {

// Installs the application editor's control-editor calls and the control editors' application-editor hooks.
// Safe to call more than once.
void LinkSkinEditors();

}  // namespace Orvo
