// The XML form of the skin (skins and string-table documents), parsed whole and again in small pieces
// as a file read in blocks arrives: both end alike with S_OK or E_FAIL and leave no look pending.
#include <cstdint>

#include "ControlBase/Skin/LookDescriptor.h"
#include "ControlBase/Skin/XmlSkinStorageBackend.h"
#include "FuzzSupport.h"

namespace {

using namespace Orvo;

// Small enough to split names, entities and multi-byte characters.
constexpr size_t kPieceSize = 7;

ORVORESULT ParseDocument(const uint8_t* data, size_t size, size_t pieceSize) {
    XmlSkinStorageBackend backend(WString(u"Fuzz"));
    backend.SetFolder(WString(u"::"));
    const ORVORESULT result = backend.Parse(reinterpret_cast<const char*>(data), size, pieceSize);
    FuzzSupport::Check(result == S_OK || result == E_FAIL, "a document parses or fails");
    FuzzSupport::Check(!LLookDescriptor::GetPendingLook(), "no look is left pending");
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ORVORESULT whole = ParseDocument(data, size, 0);
    const ORVORESULT inPieces = ParseDocument(data, size, kPieceSize);
    FuzzSupport::Check(whole == inPieces, "a document read in pieces reads as it does whole");
    return 0;
}
