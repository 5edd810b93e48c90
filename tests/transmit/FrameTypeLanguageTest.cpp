// The frame types of the Edit Manually dialog in another language: the list shows them translated, and each type
// still gives the row, flag and data it gives in English, when a frame is added and when a row is edited.
#include "MarkedLanguage.h"
#include "RecordingDevice.h"
#include "TransmitViewTestSupport.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "transmit/TftWireFrame.h"
#include "transmit/ui/RawEdit.h"
#include "transmit/ui/TransmitView.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

using namespace transmit_test;
using testing_support::kLanguages;
using testing_support::Language;

namespace {

// A device whose first channel has the sub type that offers every frame type.
class AllTypesDevice : public testing_support::RecordingDevice {
public:
    uint8_t GetChannelSubType(uint32_t position) override { return position == 1 ? 27 : 0; }
};

class FrameTypeLanguageTest : public OfflineTableTest {
protected:
    void SetUp() override
    {
        OfflineTableTest::SetUp();
        CTavorlinApp &app = TheApp();
        app.m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000SW");
        app.m_nChannelMask = 0x1;
        for (int i = 0; i < 12; ++i)
            COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[i] = uint8_t(i + 1);
        m_saved = g_pVXDevice;
        g_pVXDevice = &m_device;
    }
    void TearDown() override
    {
        g_pVXDevice = m_saved;
        SetRawEditRunner(nullptr);
        OfflineTableTest::TearDown();
    }
    AllTypesDevice m_device;
    CVXDevice *m_saved = nullptr;
};

// Picks the item that shows this text, as the user does.
void ChooseShown(QComboBox *box, const QString &shown)
{
    const int i = box->findText(shown);
    ASSERT_GE(i, 0) << shown.toStdString();
    box->setCurrentIndex(i);
    emit box->textActivated(shown);
}

QStringList Items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

struct TypeCase {
    const char *type, *protocol;
    const char *flag; // the row's flag in every language
    const char *data; // a remote request carries none
};
const TypeCase kTypes[] = {
    {"Normal", "CAN - STD", "0", "12 34"},
    {"Remote Request", "CAN - EXT", "32833", ""},
    {"Remote Response", "CAN - STD", "64", "12 34"},
    {"WakeUp", "CAN - STD", "4", "12 34"},
};

// Adds one frame of the type, typed as a user types it in that language; the new row.
std::optional<tft::RowTexts> AddFrame(const Language &l, const TypeCase &c)
{
    const auto language = l.Install({QStringLiteral("CRawEdit")});
    CTransmitView view;
    view.SetViewRows({}); // every frame the first of an empty table
    view.RebuildRowList();
    QStringList shownTypes;
    SetRawEditRunner([&](CRawEdit &d) {
        ChooseShown(d.m_cbProtocol, QString::fromLatin1(c.protocol));
        shownTypes = Items(d.m_cbFrameType);
        ChooseShown(d.m_cbFrameType, l.Shown(QLatin1String(c.type)));
        d.m_editFrameId->setText(QStringLiteral("123"));
        ChooseShown(d.m_cbDataCount, QStringLiteral("02"));
        d.m_editData[0]->setText(QStringLiteral("12"));
        d.m_editData[1]->setText(QStringLiteral("34"));
        d.OnOK();
        return d.result();
    });
    view.OnAddNewFrame();
    EXPECT_EQ(shownTypes, (QStringList{l.Shown(QStringLiteral("Normal")), l.Shown(QStringLiteral("Remote Request")), l.Shown(QStringLiteral("Remote Response")),
                                       l.Shown(QStringLiteral("WakeUp"))}));
    if (view.RowCount() != 1)
        return std::nullopt;
    return view.ViewRows().back();
}

} // namespace

TEST_F(FrameTypeLanguageTest, AnAddedFrameOfEachTypeIsTheSameRowInEveryLanguage)
{
    for (const TypeCase &c : kTypes) {
        SCOPED_TRACE(c.type);
        const std::optional<tft::RowTexts> english = AddFrame(kLanguages[0], c);
        ASSERT_TRUE(english.has_value());
        EXPECT_EQ((*english)[tft::kColFlag], QLatin1String(c.flag));
        EXPECT_EQ((*english)[tft::kColData], QLatin1String(c.data));
        EXPECT_EQ((*english)[tft::kColProtocol], QLatin1String(c.protocol));
        for (const Language &l : kLanguages) {
            SCOPED_TRACE(l.name);
            const std::optional<tft::RowTexts> row = AddFrame(l, c);
            ASSERT_TRUE(row.has_value());
            EXPECT_EQ(*row, *english);
            // What goes on the wire follows from the row: the same flag word and identifier.
            uint32_t id = 0, englishId = 0;
            ASSERT_TRUE(tft::WireIdentifier((*row)[tft::kColFrameId], (*row)[tft::kColProtocol], &id));
            ASSERT_TRUE(tft::WireIdentifier((*english)[tft::kColFrameId], QLatin1String(c.protocol), &englishId));
            EXPECT_EQ(id, englishId);
            EXPECT_EQ(tft::RowWireFlags((*row)[tft::kColFlag].toUInt(), (*row)[tft::kColProtocol]),
                      QString::fromLatin1(c.flag).toUInt());
        }
    }
}

// A row opened for editing shows the type its flag names, in the language, and OK keeps the row's flag and data.
TEST_F(FrameTypeLanguageTest, AnEditedRowShowsItsTypeInTheLanguageAndKeepsItsFlag)
{
    for (const TypeCase &c : kTypes) {
        std::optional<tft::RowTexts> english;
        for (const Language &l : kLanguages) {
            SCOPED_TRACE(std::string(c.type) + " " + l.name);
            const auto language = l.Install({QStringLiteral("CRawEdit")});
            CTransmitView view;
            std::vector<tft::RowTexts> rows = NumberedRows(1);
            rows[0][tft::kColChannel] = QStringLiteral("CH#A");
            rows[0][tft::kColProtocol] = QLatin1String(c.protocol);
            rows[0][tft::kColFlag] = QLatin1String(c.flag);
            rows[0][tft::kColData] = QLatin1String(c.data);
            rows[0][tft::kColDataCount] = QStringLiteral("2");
            view.SetViewRows(rows);
            view.RebuildRowList();
            SelectRows(view, {0});
            const tft::RowTexts before = view.ViewRows()[0];
            QString shown;
            SetRawEditRunner([&](CRawEdit &d) {
                shown = d.m_cbFrameType->currentText();
                d.OnOK();
                return d.result();
            });
            view.OnEditDataManually();
            EXPECT_EQ(shown, l.Shown(QLatin1String(c.type)));
            const tft::RowTexts after = view.ViewRows()[0];
            EXPECT_EQ(after[tft::kColFlag], before[tft::kColFlag]);
            EXPECT_EQ(after[tft::kColData], before[tft::kColData]);
            if (!english.has_value())
                english = after;
            EXPECT_EQ(after, *english);
        }
    }
}
