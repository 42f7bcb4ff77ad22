#pragma once
// GTK's own texts for the labels it knows ("_Cancel", "_Yes", "_Select", ...), in the desktop's language from
// GTK's translations, so that our buttons read as every other GTK dialog's do.
#include <glib.h>

namespace DialogProgram {

inline const char* GtkText(const char* label) { return g_dgettext("gtk30", label); }

}  // namespace DialogProgram
