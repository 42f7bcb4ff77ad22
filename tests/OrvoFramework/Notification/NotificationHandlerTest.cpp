/*
 * Tests LNotificationHandler tables, which route a notification from a (distributor, identifier)
 * pair to a member function of the owning client. BaseWidget and DerivedWidget each declare a
 * table with ORVO_NOTIFICATION_HANDLER_TABLE, naming the parent class to fall through to and the
 * flag that gates lookup. Each constructor fills its own class's table, and the derived member
 * hides the base one of the same name. A click from the fixture's distributor reaches the derived
 * table first and the base table only when the derived handler returns 0. Tests also cover
 * duplicate handlers, handlers registered by name only, the gate flag, distributor removal and
 * CAutoNotificationDisabler.
 */
#include "Notification/NotificationHandler.h"

#include <gtest/gtest.h>

#include "Notification/AutoNotificationDisabler.h"
#include "RecordingClient.h"

namespace Orvo {
namespace {

using Testing::DeliveryLog;
using Testing::MakeDistributor;
using Testing::RecordingClient;
using Strings = std::vector<std::string>;
using Sender = ConstRCPtr<LNotificationDistributor>;
using Note = ConstRCPtr<LNotification>;

// kOther is used only for a pair that has no handler.
constexpr char16_t kClick[] = u"NID_TEST_CLICK";
constexpr char16_t kOther[] = u"NID_TEST_OTHER";

// A base class with a table, and a derived class with its own that falls through to it.
class BaseWidget : public LNotificationClient {
    ORVO_NOTIFICATION_HANDLER_TABLE(BaseWidget, LNotificationClient, enabled);

public:
    // Binds this class's table to this object; BaseTable exposes it because DerivedWidget's own
    // m_notificationHandler hides it.
    explicit BaseWidget(DeliveryLog& log) : log(log) { m_notificationHandler = LNotificationHandler<BaseWidget>::Create(this); }
    RCPtr<LNotificationHandler<BaseWidget>>& BaseTable() { return m_notificationHandler; }

    // Returning 1 reports the notification as handled; OnClickDeclined returns 0 so the lookup
    // goes on to the parent table.
    int OnBaseClick(const Sender&, const Note&) {
        log.Add("base");
        return 1;
    }

    DeliveryLog& log;
    // Named in the table macro as the switch that gates lookup; see
    // TablesAreNotConsultedUntilNotificationsAreEnabled.
    bool enabled = true;
};

class DerivedWidget : public BaseWidget {
    ORVO_NOTIFICATION_HANDLER_TABLE(DerivedWidget, BaseWidget, enabled);

public:
    explicit DerivedWidget(DeliveryLog& log) : BaseWidget(log) {
        m_notificationHandler = LNotificationHandler<DerivedWidget>::Create(this);
    }
    RCPtr<LNotificationHandler<DerivedWidget>>& Table() { return m_notificationHandler; }

    int OnClickHandled(const Sender&, const Note&) {
        log.Add("derived handled");
        return 1;
    }
    int OnClickDeclined(const Sender&, const Note&) {
        log.Add("derived declined");
        return 0;
    }
    // The sender is null when a notification is handed straight to Receive, and the log then reads
    // "direct".
    int OnDirect(const Sender& sender, const Note&) {
        log.Add(sender ? "direct with sender" : "direct");
        return 1;
    }
};

class HandlerTable : public ::testing::Test {
protected:
    // Unregisters the widget after every test, the parameterized ones included.
    void TearDown() override { widget->UnregisterAllNotifications(); }

    ORVORESULT Click() { return distributor->Distribute(LNotification::Create(kClick)); }

    DeliveryLog log;
    RCPtr<LNotificationDistributor> distributor = MakeDistributor();
    RCPtr<DerivedWidget> widget{new DerivedWidget(log)};
};

struct FallThroughCase {
    const char* name;
    // A DerivedWidget member handler that the case registers in the derived table.
    int (DerivedWidget::*handler)(const Sender&, const Note&);
    Strings expected;
};

class HandlerFallThrough : public HandlerTable, public ::testing::WithParamInterface<FallThroughCase> {};

// Both tables hold a handler for the same pair, and the derived one is asked first.
TEST_P(HandlerFallThrough, BaseHandlerRunsOnlyWhenTheDerivedOneDeclines) {
    widget->BaseTable()->RegisterHandler(&BaseWidget::OnBaseClick, distributor, kClick);
    widget->Table()->RegisterHandler(GetParam().handler, distributor, kClick);
    Click();
    EXPECT_EQ(log.Take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, HandlerFallThrough,
                         ::testing::Values(FallThroughCase{"Handled", &DerivedWidget::OnClickHandled, {"derived handled"}},
                                           FallThroughCase{"Declined", &DerivedWidget::OnClickDeclined,
                                                           {"derived declined", "base"}}),
                         [](const auto& info) { return info.param.name; });

// The second RegisterHandler for the same pair returns S_OK but the first handler stays in place.
// The distributor's flags become 4 from the latest call, and the widget keeps a single
// registration.
TEST_F(HandlerTable, FirstRegisteredHandlerWinsAndTheLastFlagsStay) {
    EXPECT_EQ(widget->Table()->RegisterHandler(&DerivedWidget::OnClickDeclined, distributor, kClick, 0), S_OK);
    EXPECT_EQ(widget->Table()->RegisterHandler(&DerivedWidget::OnClickHandled, distributor, kClick, 4), S_OK);
    Click();
    EXPECT_EQ(log.Take(), (Strings{"derived declined"}));
    int flags = 0;
    EXPECT_EQ(distributor->GetClientFlags(widget, kClick, flags), S_OK);
    EXPECT_EQ(flags, 4);
    EXPECT_EQ(widget->LNotificationClient::GetRegistrationCount(), 1);
}

TEST_F(HandlerTable, RefusesMissingDistributorOrName) {
    EXPECT_EQ(widget->Table()->RegisterHandler(&DerivedWidget::OnClickHandled, nullptr, kClick), E_INVALIDARG);
    // A null distributor is an argument error, but an empty name fails with E_FAIL, whether
    // registered by pair or by name.
    EXPECT_EQ(widget->Table()->RegisterHandler(&DerivedWidget::OnClickHandled, distributor, u""), E_FAIL);
    EXPECT_EQ(widget->Table()->RegisterHandlerByName(&DerivedWidget::OnDirect, u""), E_FAIL);
}

// Receive with no sender matches only handlers registered by name, so the first call logs nothing.
// Once OnDirect is registered, Receive logs "direct" and Click logs only "derived handled": a
// distributed click goes to the pair handler, not to the by-name one.
TEST_F(HandlerTable, NotificationHandedStraightInReachesOnlyHandlersRegisteredByName) {
    widget->Table()->RegisterHandler(&DerivedWidget::OnClickHandled, distributor, kClick);
    widget->Receive(nullptr, LNotification::Create(kClick));
    EXPECT_TRUE(log.Take().empty());
    widget->Table()->RegisterHandlerByName(&DerivedWidget::OnDirect, kClick);
    widget->Receive(nullptr, LNotification::Create(kClick));
    Click();
    EXPECT_EQ(log.Take(), (Strings{"direct", "derived handled"}));
}

// With the flag false the distributor still delivers but neither table is looked up; the same
// registration works once it is true again.
TEST_F(HandlerTable, TablesAreNotConsultedUntilNotificationsAreEnabled) {
    widget->enabled = false;
    widget->Table()->RegisterHandler(&DerivedWidget::OnClickHandled, distributor, kClick);
    Click();
    EXPECT_TRUE(log.Take().empty());
    widget->enabled = true;
    Click();
    EXPECT_EQ(log.Take(), (Strings{"derived handled"}));
}

// NotifyClientsOfRemoval clears the pair from both tables and drops the widget's registration,
// leaving the distributor with only the fixture's reference.
TEST_F(HandlerTable, DistributorGoingAwayRemovesItsHandlersAndRegistrations) {
    widget->Table()->RegisterHandler(&DerivedWidget::OnClickHandled, distributor, kClick);
    widget->BaseTable()->RegisterHandler(&BaseWidget::OnBaseClick, distributor, kClick);
    distributor->NotifyClientsOfRemoval();
    EXPECT_FALSE(widget->Table()->FindHandler(distributor.Get(), kClick));
    EXPECT_FALSE(widget->BaseTable()->FindHandler(distributor.Get(), kClick));
    EXPECT_EQ(widget->LNotificationClient::GetRegistrationCount(), 0);
    EXPECT_EQ(distributor->GetReferenceCount(), 1);
}

// early registers before the widget's handler and late after it. Inside the disabler's scope the
// widget is not served. After the scope the widget is served ahead of late, the place a newest
// registration takes, and its flags are still 2.
TEST_F(HandlerTable, DisablerSilencesThePairForItsScopeAndThenServesTheOwnerFirst) {
    auto early = RecordingClient::Create("early", log);
    early->RegisterNotification(distributor, kClick);
    widget->Table()->RegisterHandler(&DerivedWidget::OnClickHandled, distributor, kClick, 2);
    auto late = RecordingClient::Create("late", log);
    late->RegisterNotification(distributor, kClick);
    {
        CAutoNotificationDisabler<DerivedWidget> disabler(widget->Table(), distributor, kClick);
        Click();
        EXPECT_EQ(log.Take(), (Strings{"late", "early"}));
    }
    Click();
    EXPECT_EQ(log.Take(), (Strings{"derived handled", "late", "early"}));
    int flags = 0;
    EXPECT_EQ(distributor->GetClientFlags(widget, kClick, flags), S_OK);
    EXPECT_EQ(flags, 2);
    early->UnregisterAllNotifications();
    late->UnregisterAllNotifications();
}

// Building a disabler for kOther, which has no handler, throws FailedResultException; rfind with
// position 0 checks that the message starts with the expected prefix. Afterwards the existing
// handler still serves clicks.
TEST_F(HandlerTable, DisablerForAPairWithoutHandlerFailsAndChangesNothing) {
    widget->Table()->RegisterHandler(&DerivedWidget::OnClickHandled, distributor, kClick);
    try {
        CAutoNotificationDisabler<DerivedWidget> disabler(widget->Table(), distributor, kOther);
        FAIL() << "no error raised";
    } catch (const FailedResultException& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("Failed Result : ORVORESULT = 80004005 : ", 0), 0u) << message;
        EXPECT_NE(message.find("OrvoFramework/Notification/NotificationHandler : Line 245"), std::string::npos)
            << message;
    }
    Click();
    EXPECT_EQ(log.Take(), (Strings{"derived handled"}));
}

}  // namespace
}  // namespace Orvo
