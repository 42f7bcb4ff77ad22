/*
 * Builds the accepted extension list once, during static initialisation, keeping the order of the
 * literals.
 */
#include "Panel/UI/SupportedExtensions.h"

namespace {

Orvo::StringArray InitSupportedExtensions() {
    Orvo::StringArray extensions;
    for (const char16_t* extension :
         {u".aif", u".aiff", u".asf", u".bwf", u".flac", u".mp3", u".ogg", u".wav", u".wm", u".wma", u".wmv"}) {
        extensions.Add(Orvo::WString(extension));
    }
    return extensions;
}

}  // namespace

// Filled by a function call so that the const object is complete before main runs.
const Orvo::StringArray SupportedExtensions = InitSupportedExtensions();
