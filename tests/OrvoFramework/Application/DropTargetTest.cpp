// Files dragged from the desktop onto a window: the drag sequence offers them to the control under the pointer,
// once per entry, and a drop hands them to the control that accepted them; every drag starts afresh.
#include <gtest/gtest.h>

#include "Application/DropTarget.h"
#include "OrvoFramework/Application/RootWindowProbe.h"

namespace Orvo {
namespace {

using Testing::ProbeWindow;
using Testing::WindowProbe;
using Strings = std::vector<std::string>;
using Paths = std::vector<std::u16string>;

// Copies the paths into a StringArray in the same order, as the desktop would hand them over.
StringArray PathsOf(const Paths& paths) {
    StringArray array;
    for (const std::u16string& path : paths) {
        array.Add(WString(path.c_str()));
    }
    return array;
}

// The window of the drops lies at screen (100, 50); points below are in client coordinates.
class FileDrop : public ::testing::Test {
protected:
    // Only list accepts files at the start; wall keeps its default.
    FileDrop() {
        target.SetRootWindow(ui.window);
        list->acceptsFiles = true;
    }

    uint32_t Enter(const Paths& paths) {
        uint32_t effect = DropTarget::DROPEFFECT_COPY;
        EXPECT_EQ(target.DragEnter(PathsOf(paths), &effect), S_OK);
        return effect;
    }
    uint32_t Over(PointL client) {
        // The caller's effect carries an extra bit next to COPY; the tests check that the target
        // narrows it to exactly COPY or NONE.
        uint32_t effect = DropTarget::DROPEFFECT_COPY | 2u;
        // Client points become screen points by adding the window's origin (100, 50).
        EXPECT_EQ(target.DragOver({client.x + 100, client.y + 50}, &effect), S_OK);
        return effect;
    }
    uint32_t Drop() {
        uint32_t effect = DropTarget::DROPEFFECT_COPY | 2u;
        EXPECT_EQ(target.Drop(&effect), S_OK);
        return effect;
    }

    ProbeWindow ui;
    DropTarget target;
    const RCPtr<WindowProbe> list = ui.Add(ui.root, u"list", {10, 10, 100, 100});
    const RCPtr<WindowProbe> wall = ui.Add(ui.root, u"wall", {200, 10, 100, 100});
    const Paths three{u"/music/a.flac", u"/music/b.ogg", u"/music/c.wav"};
};

TEST_F(FileDrop, TheControlUnderThePointerIsAskedOncePerEntryAndTakesTheDrop) {
    // DragEnter alone answers NONE: no control has been asked yet.
    EXPECT_EQ(Enter(three), DropTarget::DROPEFFECT_NONE) << "the first drag-over decides";
    EXPECT_EQ(Over({20, 20}), DropTarget::DROPEFFECT_COPY);
    EXPECT_EQ(Over({30, 30}), DropTarget::DROPEFFECT_COPY);
    EXPECT_EQ(Over({210, 20}), DropTarget::DROPEFFECT_NONE);
    EXPECT_EQ(Over({20, 20}), DropTarget::DROPEFFECT_COPY);
    // Moving within list from (20, 20) to (30, 30) asks nobody again; only entering a control,
    // including re-entering list, makes an offer.
    EXPECT_EQ(ui.log, (Strings{"offered:list", "offered:wall", "offered:list"}));
    EXPECT_EQ(list->offers.back(), three);

    EXPECT_EQ(Drop(), DropTarget::DROPEFFECT_COPY);
    EXPECT_EQ(list->dropped, (std::vector<Paths>{three})) << "the paths in the desktop's order";
    EXPECT_FALSE(ui.window->GetDragFiles()) << "a drop ends with the drag state cleared";
    EXPECT_FALSE(ui.window->GetDropTargetControl());
}

TEST_F(FileDrop, APointOverNoControlRefusesWhateverCameBefore) {
    // Hiding the root leaves no visible control under any point.
    ui.root->SetVisible(false);
    ui.log.clear();
    Enter(three);
    EXPECT_EQ(Over({20, 20}), DropTarget::DROPEFFECT_NONE) << "no control lies under the point";
    EXPECT_EQ(Drop(), DropTarget::DROPEFFECT_NONE);
    EXPECT_EQ(ui.log, Strings{}) << "nobody is offered or handed anything";
}

TEST_F(FileDrop, LeavingAnAcceptingControlForNoControlRefuses) {
    const RCPtr<WindowProbe> hidden = wall;
    hidden->SetVisible(false);
    // With wall hidden and the root refusing, (350, 250) only finds a control that says no.
    ui.root->acceptsFiles = false;
    Enter(three);
    EXPECT_EQ(Over({20, 20}), DropTarget::DROPEFFECT_COPY);
    // The root control refuses; a point outside every control would be refused the same way.
    EXPECT_EQ(Over({350, 250}), DropTarget::DROPEFFECT_NONE);
    EXPECT_EQ(Drop(), DropTarget::DROPEFFECT_NONE);
    EXPECT_TRUE(list->dropped.empty()) << "the control that refused is not handed the files";
}

TEST_F(FileDrop, ANewDragIsAskedAboutItsOwnFiles) {
    Enter(three);
    Over({20, 20});
    Drop();
    Enter({u"/notes/readme.txt"});
    list->acceptsFiles = false;
    // A new drag asks the same control again instead of reusing the answer from the last drag.
    EXPECT_EQ(Over({20, 20}), DropTarget::DROPEFFECT_NONE) << "the same control is asked again";
    EXPECT_EQ(list->offers.back(), (Paths{u"/notes/readme.txt"}));

    // Nor does a drag that left carry anything into the next one.
    target.DragLeave();
    list->acceptsFiles = true;
    Enter({});
    EXPECT_EQ(Over({20, 20}), DropTarget::DROPEFFECT_NONE) << "a drag without files is offered to nobody";
    // Two offers: the first drag's and the readme's; the empty drag added none.
    EXPECT_EQ(list->offers.size(), 2u);
}

TEST_F(FileDrop, ADesktopDropIsOfferedWholeAtThePointerOfItsCompletion) {
    const std::u16string longPath = u"/" + std::u16string(400, u'x') + u"/song.flac";
    // A desktop drop is collected file by file and completed at a screen point; (120, 70) is
    // client (20, 20), over list.
    target.BeginDrop();
    target.AddDroppedFile(WString(longPath.c_str()));
    target.AddDroppedFile(WString(u"/music/b.ogg"));
    EXPECT_EQ(target.CompleteDrop({120, 70}), DropTarget::DROPEFFECT_COPY);
    EXPECT_EQ(list->dropped, (std::vector<Paths>{{longPath, u"/music/b.ogg"}})) << "no path is cut";

    target.BeginDrop();
    target.AddDroppedFile(WString(u"/music/c.wav"));
    // (310, 70) is client (210, 20), over wall, which refuses; wall is offered only this drop's
    // file.
    EXPECT_EQ(target.CompleteDrop({310, 70}), DropTarget::DROPEFFECT_NONE);
    EXPECT_EQ(list->dropped.size(), 1u);
    EXPECT_EQ(wall->offers, (std::vector<Paths>{{u"/music/c.wav"}})) << "only this drop's files";
    EXPECT_FALSE(ui.window->GetDragFiles());
}

TEST_F(FileDrop, AMissingEffectIsRefused) {
    // A null effect pointer is rejected with E_INVALIDARG and leaves no drag state behind.
    EXPECT_EQ(target.DragEnter(PathsOf(three), nullptr), E_INVALIDARG);
    EXPECT_EQ(target.DragOver({0, 0}, nullptr), E_INVALIDARG);
    EXPECT_EQ(target.Drop(nullptr), E_INVALIDARG);
    EXPECT_FALSE(ui.window->GetDragFiles());
}

}  // namespace
}  // namespace Orvo
