// The About box made from the shipped skin: its version texts and its logo link.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Panel/UI/PresetEditorCommon/AboutDlg.h"
#include "support/StandInProgram.h"
#include "tests/Panel/UI/ConverterTestApplication.h"
#include "tests/Panel/UI/ShippedSkinKit.h"

namespace Orvo::Testing {
namespace {

class AboutDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object owns the skin's string table, where the support address lives.
        ASSERT_GE(appFactory->LoadApplication(WString(u"::"), 9), 0);
        app = ConverterTestApplication::Create(appFactory);
        kit = std::make_unique<ShippedSkinKit>(340, 264);
        // The number the test expects for the hand cursor is the count of cursor names after this
        // push.
        kit->shell.cursorNames.push_back(u"UI_CURSOR_HAND");
        dialog = RCPtr<LAboutDlg>(dynamic_cast<LAboutDlg*>(kit->Create(u"aboutDialog").Get()));
        ASSERT_TRUE(dialog);
        // The opener variable points at a script that appends its first argument to a file named
        // "opened" in its own folder, so each link the dialog opens adds one line.
        opener.emplace("ORVO_SHELL_OPENER",
                       openerFolder.WriteProgram("opener", "printf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n")
                           .string());
    }
    void TearDown() override {
        // The dialog and the kit go before the application shuts down, since the application owns
        // the string table they use.
        dialog = nullptr;
        kit.reset();
        app->Shutdown();
        app = nullptr;
    }

    std::string Opened() const { return openerFolder.ReadFile("opened"); }

    ControlFactoryRCPtr appFactory = LControlFactory::Create(WString(u"Tessaly"));
    RCPtr<ConverterTestApplication> app;
    std::unique_ptr<ShippedSkinKit> kit;
    RCPtr<LAboutDlg> dialog;
    OrvoTest::StandInFolder openerFolder;
    std::optional<OrvoTest::ScopedEnvironmentVariable> opener;
};

TEST_F(AboutDlgTest, ShowsTheProgramsVersionAndCopyright) {
    EXPECT_EQ(std::u16string(kit->Find(u"labelProduct")->GetText().View()), u"1.0.2");
    EXPECT_EQ(std::u16string(kit->Find(u"labelCopyright")->GetText().View()), u"Copyright (C) 2026 Test Makers");
}

TEST_F(AboutDlgTest, EachClickOnTheLogoOpensTheSupportAddressOnce) {
    const PointL logo = ShippedSkinKit::CentreInWindow(*kit->Find(u"logoLabel"));
    // Three clicks, at the centre and 40 pixels off it either way, must add exactly one line each.
    kit->Click(logo);
    EXPECT_EQ(Opened(), "https://tessaly.example.org/support\n");
    kit->Click({logo.x - 40, logo.y - 40});
    kit->Click({logo.x + 40, logo.y + 40});
    EXPECT_EQ(Opened(), "https://tessaly.example.org/support\n"
                        "https://tessaly.example.org/support\n"
                        "https://tessaly.example.org/support\n");
}

TEST_F(AboutDlgTest, ClicksBesideTheLogoOpenNothing) {
    kit->ClickOn(u"labelCopyright");
    EXPECT_EQ(Opened(), "");
}

TEST_F(AboutDlgTest, PointerOverTheLogoShowsTheHand) {
    kit->MoveTo(ShippedSkinKit::CentreInWindow(*kit->Find(u"logoLabel")));
    const int32_t hand = static_cast<int32_t>(kit->shell.cursorNames.size());
    EXPECT_EQ(kit->services.cursorShown, hand);
}

TEST(AboutDlgChildren, MissingSupportButtonIsReportedByName) {
    const RCPtr<LAboutDlg> bare(new LAboutDlg(nullptr, WString(u"bare")));
    try {
        // A bare dialog has no support button, so Initialize throws, and the message must name
        // buttonSupport.
        bare->Initialize();
        FAIL() << "an About box without its support button initialised";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("Null Pointer : LSupportPanel couldn't find buttonSupport"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace Orvo::Testing
