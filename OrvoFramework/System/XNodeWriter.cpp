// Writing property-list documents: XNode::Write, XNode::SaveFile and the file sink.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "System/XNode.h"
#include "Platform/Kernel/FileSystem.h"

namespace Orvo {

namespace {

// The XML declaration, the property-list doctype and the opening plist element; the footer closes
// that element.
constexpr std::string_view kDocumentHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr std::string_view kDocumentFooter = "</plist>\n";
// errno is set to 0 before each checked call, so LastError reports what that call set, or 5 when
// it set nothing.
constexpr int32_t kNoErrorNumber = 5;

int32_t LastError() { return errno != 0 ? errno : kNoErrorNumber; }

// Text as XML character data that reads back exactly: markup characters become entities, a carriage
// return a character reference (a reader would turn a bare one into a line feed), and the control
// characters XML cannot carry at all the replacement character, so the file stays readable.
std::string Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        case '\r': escaped += "&#13;"; break;
        case '\t':
        case '\n': escaped += c; break;
        default:
            // The test is on the unsigned value, so bytes from 0x80 up, which belong to UTF-8
            // sequences, pass unchanged. Example: "a<b\r" becomes "a&lt;b&#13;".
            if (static_cast<unsigned char>(c) < 0x20) {
                escaped += "\xEF\xBF\xBD";
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

std::string FormatReal(float value) {
    const double widened = value;
    // The first call only measures; the second writes into a string of that size, whose buffer has
    // room for the terminator. "%f" gives six decimals, so 1.5f is written as 1.500000.
    const int length = std::snprintf(nullptr, 0, "%f", widened);
    std::string text(static_cast<size_t>(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", widened);
    return text;
}

}  // namespace

class XNodeWriter {
public:
    XNodeWriter(XNode::Output& sink, uint32_t flags) : m_sink(sink), m_flags(flags) {}

    int32_t Run(const XNode* first);

private:
    // next is the index of the first child of node not yet looked at.
    struct Frame {
        const XNode* node;
        size_t next;
    };

    // The sink's return value is not checked. A failing sink stores error, which Run tests before
    // each step.
    void Put(std::string_view piece) { m_sink.Write(piece.data(), piece.size()); }
    // A node without a type has no element to be written as; its key alone would not read back.
    bool IsWritten(const XNode* node) const {
        return node != nullptr && node->GetType() != XNode::TYPE_NONE &&
               (!node->IsVolatile() || (m_flags & XNode::WRITE_VOLATILE) != 0);
    }
    bool HasWrittenChild(const XNode* node) const;
    const XNode* NextWrittenChild(Frame& frame) const;
    std::string Attributes(const XNode* node) const;
    // Writes the node's line; true when it opened a dict or array whose children follow.
    bool Open(const XNode* node, size_t depth, bool inArray, bool first);

    XNode::Output& m_sink;
    uint32_t m_flags;
};

int32_t XNodeWriter::Run(const XNode* first) {
    m_sink.writeFlags = static_cast<uint16_t>(m_flags);
    m_sink.root = first;
    const bool document = (m_flags & XNode::WRITE_DOCUMENT) != 0;
    if (document) {
        Put(kDocumentHeader);
    }
    // Nodes are written depth first with an explicit stack instead of recursion. Each pass writes
    // the top container's next written child, pushing it when it opened children, or closes the
    // container when none is left. Example: a root dict holding key A with an empty array gives
    // <dict>, then <key>A</key><array/> with no push, then </dict>.
    std::vector<Frame> stack;
    // A root that is typeless, or volatile without WRITE_VOLATILE, writes nothing between header
    // and footer.
    if (m_sink.error == 0 && IsWritten(first) && Open(first, 0, false, true)) {
        stack.push_back({first, 0});
    }
    while (!stack.empty() && m_sink.error == 0) {
        const size_t depth = stack.size() - 1;
        const XNode* container = stack.back().node;
        const XNode* child = NextWrittenChild(stack.back());
        if (child == nullptr) {
            Put(std::string(depth, '\t') + (container->GetType() == XNode::TYPE_DICT ? "</dict>\n" : "</array>\n"));
            stack.pop_back();
            continue;
        }
        // With the root at depth 0, a container at depth 63 that still holds a written child would
        // need a level the reader lacks. The write stops with kErrorTooDeep, leaving the output
        // cut off.
        if (depth + 1 >= static_cast<size_t>(XNode::kMaxDepth)) {
            m_sink.error = XNode::kErrorTooDeep;
            break;
        }
        if (Open(child, depth + 1, container->GetType() == XNode::TYPE_ARRAY, false)) {
            stack.push_back({child, 0});
        }
    }
    // The footer is left off after an error, so such output is not a complete document.
    if (document && m_sink.error == 0) {
        Put(kDocumentFooter);
    }
    return m_sink.error;
}

bool XNodeWriter::HasWrittenChild(const XNode* node) const {
    for (const XNode* child : node->m_children) {
        if (IsWritten(child)) {
            return true;
        }
    }
    return false;
}

const XNode* XNodeWriter::NextWrittenChild(Frame& frame) const {
    const std::vector<XNode*>& children = frame.node->m_children;
    while (frame.next < children.size()) {
        const XNode* child = children[frame.next++];
        if (IsWritten(child)) {
            return child;
        }
    }
    return nullptr;
}

std::string XNodeWriter::Attributes(const XNode* node) const {
    std::string attributes;
    if (node->IsVisible()) {
        attributes += " visible=\"true\"";
    }
    if (node->IsLocked()) {
        attributes += " locked=\"true\"";
    }
    if ((m_flags & XNode::WRITE_STATE) != 0) {
        if (node->IsVolatile()) {
            attributes += " volatile=\"true\"";
        }
        if (node->IsDirty()) {
            attributes += " dirty=\"true\"";
        }
    }
    return attributes;
}

bool XNodeWriter::Open(const XNode* node, size_t depth, bool inArray, bool first) {
    std::string line(depth, '\t');
    // Under WRITE_DOCUMENT the first node sits directly in the plist element and writes no key;
    // array elements never write keys.
    const bool documentRoot = first && (m_flags & XNode::WRITE_DOCUMENT) != 0;
    if (node->GetType() != XNode::TYPE_NONE && node->HasKey() && !inArray && !documentRoot) {
        line += "<key>" + Escape(node->GetKey()) + "</key>";
    }
    const std::string a = Attributes(node);
    bool opened = false;
    switch (node->GetType()) {
    case XNode::TYPE_STRING:
        line += "<string" + a + ">" + Escape(node->GetText()) + "</string>\n";
        break;
    case XNode::TYPE_BOOL:
        line += std::string("<") + (node->GetBool() ? "true" : "false") + a + "/>\n";
        break;
    case XNode::TYPE_INTEGER:
        line += "<integer" + a + ">" + std::to_string(node->GetInteger()) + "</integer>\n";
        break;
    case XNode::TYPE_REAL:
        line += "<real" + a + ">" + FormatReal(node->GetReal()) + "</real>\n";
        break;
    case XNode::TYPE_DATA:
        line += "<data" + a + ">" + Escape(node->GetText()) + "</data>\n";
        break;
    case XNode::TYPE_DICT:
    case XNode::TYPE_ARRAY: {
        const std::string name = node->GetType() == XNode::TYPE_DICT ? "dict" : "array";
        // A container with no child to write is closed on its own line, as <dict/>. It returns
        // false, so Run pushes nothing and writes no closing line.
        opened = HasWrittenChild(node);
        line += "<" + name + a + (opened ? ">\n" : "/>\n");
        break;
    }
    default:
        break;
    }
    // Example: a string keyed Name holding A&B at depth 2 gives two tabs, then
    // <key>Name</key><string>A&amp;B</string> and a line feed.
    Put(line);
    return opened;
}

int32_t XNode::Write(Output& sink, uint32_t flags) const { return XNodeWriter(sink, flags).Run(this); }

int32_t XNode::OutputFile::Write(const char* bytes, size_t length) {
    std::string lines;
    lines.reserve(length + length / 16);
    // Each line feed gets a carriage return before it. The count returned is of the bytes given,
    // not of the longer text written.
    for (size_t i = 0; i < length; ++i) {
        if (bytes[i] == '\n') {
            lines += '\r';
        }
        lines += bytes[i];
    }
    // On a short write the error number is kept in the sink, and the writer stops on it.
    errno = 0;
    if (std::fwrite(lines.data(), 1, lines.size(), m_file) != lines.size()) {
        error = LastError();
        return -1;
    }
    return static_cast<int32_t>(length);
}


int32_t XNode::SaveFile(const char* path, uint32_t flags) const {
    if (path == nullptr || path[0] == '\0') {
        return ENOENT;
    }
    std::string temporary;
    errno = 0;
    const int fd = Platform::CreateTemporaryFileBeside(path, temporary);
    if (fd < 0) {
        return LastError();
    }
    // When fdopen fails, no stream owns fd, so it is closed here. Once fdopen succeeds, fclose
    // closes fd as well.
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        const int32_t error = LastError();
        close(fd);
        unlink(temporary.c_str());
        return error;
    }
    OutputFile sink(file);
    // Write's result, kErrorTooDeep included, is returned as it is.
    int32_t result = Write(sink, flags | WRITE_DOCUMENT);
    errno = 0;
    // fflush moves the stream's buffer to the file and fsync moves it to the disk, both before the
    // rename, so the renamed file already holds every byte.
    if (result == 0 && (std::fflush(file) != 0 || fsync(fd) != 0)) {
        result = LastError();
    }
    errno = 0;
    // fclose runs even after an error, to free the stream, but its own error counts only when none
    // came before.
    if (std::fclose(file) != 0 && result == 0) {
        result = LastError();
    }
    errno = 0;
    if (result == 0 && std::rename(temporary.c_str(), path) != 0) {
        result = LastError();
    }
    // On any failure the temporary file goes, and the file at path is untouched because rename was
    // not reached or failed.
    if (result != 0) {
        unlink(temporary.c_str());
    }
    return result;
}

}  // namespace Orvo
