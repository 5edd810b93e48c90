// "Add/Edit Embedded Id": captions and labels per mode, the display name at 20 and 21 characters, the checks and
// the duplicate message per mode, button 1 as "Cancel" with and without typing, the close box and Esc, the entry
// count handed back on every way out, double click, the list texts, and the frame dialog's button.
#include "DatabaseDump.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/ui/EmbeddedIdEditor.h"
#include "database/ui/FrameDefinitionDialog.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testing_support::DumpTable;
using testing_support::DumpTables;
using testing_support::Messages;
using testing_support::SignalDatabaseBuilder;

constexpr int kSlot = 3;

class EmbeddedIdEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDbMgr *db = CDbMgr::GetInstance();
        db->InitSlotNames(12);
        while (db->m_astrDbFileNames.size() < 12)
            db->m_astrDbFileNames.append(QString());
        path = dir.filePath(QStringLiteral("ed.db"));
        builder = std::make_unique<SignalDatabaseBuilder>(path);
        builder->Rows("CommandId", "MsgId ProtocolId MsgName EmbeddedIDFlag PrmMapID DataCount",
                      {{0x100, 1, "Can", 1, 0, 8}, {0x610000, 5, "Pwm", 1, 0, 8}})
            .Rows("ParameterMaps", "PrmMapId PrmMapDescription", {{1, "GenPrmID"}})
            .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc",
                  {{0x100, 1, 0x0A, 1, "  "}, {0x100, 1, 0x0B, 1, " Door "}});
        CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]), path);
        db->m_astrDbFileNames[kSlot] = QStringLiteral("C:\\data\\db\\Body.mdb"); // 20 characters
    }
    std::unique_ptr<CAddEditEId> Open(uint32_t id, int code, const char *protocol)
    {
        auto d = std::make_unique<CAddEditEId>();
        d->m_nFrameId = long(id);
        d->m_strFrameIdHex = QString::number(id, 16).toUpper();
        d->m_nProtocolCode = code;
        d->m_strProtocol = QString::fromLatin1(protocol);
        d->m_nDbSlot = kSlot;
        d->OnInitDialog();
        return d;
    }
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<SignalDatabaseBuilder> builder;
};

TEST_F(EmbeddedIdEditorTest, CaptionsAndLabelsPerMode)
{
    auto e = Open(0x100, 1, "CAN - STD");
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Add/Edit Embedded Id - [DB = C:\\data\\db\\Body.mdb]"));
    EXPECT_EQ(e->m_lblValue->text(), QStringLiteral("Embedded Id"));
    EXPECT_EQ(e->m_lblList->text(), QStringLiteral("Embedded Id - Description List"));
    EXPECT_EQ(e->Entries(), QStringList({"0A", "0B - Door"}));
    EXPECT_FALSE(e->m_edtId->isEnabled() || e->m_btnEdit->isEnabled() || e->m_btnSave->isEnabled());
    EXPECT_FALSE(e->m_btnDelete->isEnabled() || e->m_edtDescription->isEnabled());
    CDbMgr::GetInstance()->m_astrDbFileNames[kSlot] = QStringLiteral("C:\\data\\dbs\\Bodys.mdb"); // 21
    COzmGlobalsMgr::GetInstance()->m_bDpidEditMode = 1;
    auto d = Open(0x100, 1, "CAN - STD");
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Add/Edit DPIDs - [DB = C:\\..\\Bodys.mdb]"));
    EXPECT_EQ(d->m_lblValue->text(), QStringLiteral("DPID"));
    EXPECT_EQ(d->m_lblList->text(), QStringLiteral("DPIDs - Description List"));
    COzmGlobalsMgr::GetInstance()->m_bDpidEditMode = 0;
    // Secondary mode keeps the name the frame dialog stored.
    COzmGlobalsMgr::GetInstance()->m_strFrameEditorDbName = QStringLiteral("kept");
    auto s = Open(0x610000, 5, "J1850 - 3H (PWM)");
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Add/Edit Secondary Id - [DB = kept]"));
    EXPECT_EQ(s->m_lblValue->text(), QStringLiteral("Secondary Id"));
    EXPECT_EQ(s->m_edtProtocol->text(), QStringLiteral("J1850 - 3H (PWM)"));
}

TEST_F(EmbeddedIdEditorTest, AddChecksTheValueAndStoresTheEntry)
{
    auto s = Open(0x610000, 5, "J1850 - 3H (PWM)");
    s->OnAdd();
    EXPECT_EQ(s->m_btnOk->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(s->m_lstIds->isEnabled());
    for (const char *bad : {"40", "0"}) {
        s->m_edtId->setText(QString::fromLatin1(bad));
        s->OnSave();
    }
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63143, 63143}));
    s->m_edtId->setText(QStringLiteral("3F"));
    s->m_edtDescription->setText(QStringLiteral(" top  "));
    s->OnSave();
    EXPECT_EQ(s->Entries(), QStringList({"3F - top"}));
    // Stored as typed, blanks and all; only the list trims it.
    EXPECT_EQ(DumpTable(path, QStringLiteral("EmbeddedId")).filter(QStringLiteral("| 63 |")),
              QStringList({"EmbeddedId: 6356992 | 5 | 63 | 2 | ' top  '"}));
    EXPECT_EQ(s->m_btnOk->text(), QStringLiteral("Ok"));
    EXPECT_TRUE(s->m_btnAdd->isEnabled() && s->m_lstIds->isEnabled());
    EXPECT_EQ(DumpTables(path).filter(QStringLiteral("Parameters: ")).size(), 2);
    s->OnAdd();
    s->m_edtId->setText(QStringLiteral("3F"));
    s->OnSave();
    EXPECT_EQ(Messages().Ids().last(), 115u);
    auto e = Open(0x100, 1, "CAN - STD");
    e->OnAdd();
    const QStringList before = DumpTables(path);
    for (const char *text : {"00", "0b"}) {
        e->m_edtId->setText(QString::fromLatin1(text));
        e->OnSave();
    }
    EXPECT_EQ(Messages().Ids().mid(3), QList<unsigned>({116, 117}));
    EXPECT_EQ(DumpTables(path), before);
    e->m_edtId->setText(QStringLiteral("FF"));
    e->OnSave();
    EXPECT_EQ(e->Entries(), QStringList({"0A", "0B - Door", "FF"}));
}

TEST_F(EmbeddedIdEditorTest, TheDuplicateAndInvalidMessagesOfTheDpidMode)
{
    COzmGlobalsMgr::GetInstance()->m_bDpidEditMode = 1;
    auto d = Open(0x100, 1, "CAN - STD");
    d->OnAdd();
    d->m_edtId->setText(QStringLiteral("0A"));
    d->OnSave();
    g_bDiagFrameMode = 1;
    d->m_edtId->setText(QStringLiteral("G"));
    d->OnSave();
    g_bDiagFrameMode = 0;
    d->OnSave();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({118, 63909, 116}));
    COzmGlobalsMgr::GetInstance()->m_bDpidEditMode = 0;
}

TEST_F(EmbeddedIdEditorTest, CancelAsksOnlyAfterTypingAndNoKeepsTheAdd)
{
    auto e = Open(0x100, 1, "CAN - STD");
    e->OnAdd();
    e->OnOkButton();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(e->m_btnOk->text(), QStringLiteral("Ok"));
    EXPECT_EQ(e->m_nEntryCount, 2);
    e->OnAdd();
    e->m_edtId->setText(QStringLiteral("1"));
    Messages().QueueAnswer(platform::AnswerNo);
    e->OnOkButton();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({152}));
    EXPECT_EQ(e->m_btnOk->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(e->m_bEditing, 1);
    Messages().QueueAnswer(platform::AnswerYes);
    const QStringList before = DumpTables(path);
    e->OnOkButton();
    EXPECT_EQ(e->m_bEditing, 0);
    EXPECT_EQ(DumpTables(path), before);
    e->OnOkButton();
    EXPECT_EQ(e->result(), int(QDialog::Rejected));
}

TEST_F(EmbeddedIdEditorTest, EveryWayOutHandsBackTheEntryCount)
{
    auto closeBox = Open(0x100, 1, "CAN - STD");
    closeBox->OnAdd();
    EXPECT_TRUE(closeBox->OnClose());
    EXPECT_EQ(closeBox->m_nEntryCount, 2);
    auto typed = Open(0x100, 1, "CAN - STD");
    typed->OnAdd();
    typed->m_edtDescription->setText(QStringLiteral("x"));
    Messages().QueueAnswer(platform::AnswerNo);
    EXPECT_FALSE(typed->OnClose());
    auto esc = Open(0x100, 1, "CAN - STD");
    esc->OnAdd();
    esc->m_edtId->setText(QStringLiteral("1"));
    esc->reject();
    EXPECT_EQ(esc->m_nEntryCount, 2);
    EXPECT_EQ(Messages().Count(), 1);
}

TEST_F(EmbeddedIdEditorTest, EditAndDeleteASelectedEntry)
{
    auto e = Open(0x100, 1, "CAN - STD");
    ASSERT_TRUE(e->SelectEntry(QStringLiteral("0B - Door")));
    EXPECT_EQ(e->m_edtId->text(), QStringLiteral("0B"));
    EXPECT_EQ(e->m_edtDescription->text(), QStringLiteral(" Door "));
    EXPECT_EQ(e->m_bDirty, 0);
    emit e->m_lstIds->itemDoubleClicked(e->m_lstIds->currentItem());
    EXPECT_EQ(e->m_bEditing, 1);
    EXPECT_EQ(e->m_nSaveMode, 1);
    e->m_edtId->setText(QStringLiteral("0C"));
    e->OnSave();
    EXPECT_EQ(e->Entries(), QStringList({"0A", "0C - Door"}));
    EXPECT_EQ(DumpTable(path, QStringLiteral("EmbeddedId")).filter(QStringLiteral("| 12 |")),
              QStringList({"EmbeddedId: 256 | 1 | 12 | 1 | ' Door '"}));
    ASSERT_TRUE(e->SelectEntry(QStringLiteral("0A")));
    EXPECT_TRUE(e->m_btnDelete->isEnabled() && e->m_btnEdit->isEnabled());
    e->OnDelete();
    EXPECT_EQ(e->Entries(), QStringList({"0C - Door"}));
    // Nothing is selected any more: neither Delete nor Edit, both boxes empty.
    EXPECT_FALSE(e->m_btnDelete->isEnabled() || e->m_btnEdit->isEnabled());
    EXPECT_TRUE(e->m_edtId->text().isEmpty() && e->m_edtDescription->text().isEmpty());
    EXPECT_EQ(Messages().Count(), 0);
    // An entry removed behind the list is reported and the list read again.
    ASSERT_TRUE(e->SelectEntry(QStringLiteral("0C - Door")));
    builder->Exec("DELETE FROM EmbeddedId");
    e->OnEdit();
    e->OnSave();
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_TRUE(e->Entries().isEmpty()) << Messages().LastText().toStdString() << " | "
                                        << e->Entries().join(',').toStdString();
}

// A stored entry outside the mode's range (a database made elsewhere) cannot be edited: the range message of the
// mode, nothing written, the edit goes on.
TEST_F(EmbeddedIdEditorTest, AnEntryStoredOutsideItsRangeIsNotEdited)
{
    builder->Exec("INSERT INTO EmbeddedId (MsgId, ProtocolId, EmbeddedId, PrmMapId, EmbeddedDesc) "
                  "VALUES (256, 1, 0, 1, 'zero'), (6356992, 5, 69, 1, 'high')");
    const struct {
        const char *what;
        uint32_t dpid, id;
        int code;
        const char *protocol, *entry;
        unsigned message;
    } cases[] = {
        {"embedded", 0, 0x100, 1, "CAN - STD", "00 - zero", 113},
        {"packet identifier", 1, 0x100, 1, "CAN - STD", "00 - zero", 112},
        {"secondary", 0, 0x610000, 5, "J1850 - 3H (PWM)", "45 - high", 63143},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        COzmGlobalsMgr::GetInstance()->m_bDpidEditMode = c.dpid;
        auto e = Open(c.id, c.code, c.protocol);
        ASSERT_TRUE(e->SelectEntry(QString::fromLatin1(c.entry)));
        e->OnEdit();
        e->m_edtId->setText(QStringLiteral("12"));
        const QStringList before = DumpTables(path);
        Messages().Clear();
        e->OnSave();
        EXPECT_EQ(Messages().Ids(), QList<unsigned>({c.message}));
        EXPECT_EQ(DumpTables(path), before);
        EXPECT_EQ(e->m_bEditing, 1);
        EXPECT_EQ(e->m_btnOk->text(), QStringLiteral("Cancel"));
    }
    COzmGlobalsMgr::GetInstance()->m_bDpidEditMode = 0;
}

TEST_F(EmbeddedIdEditorTest, TheFrameDialogEnablesSignalsByTheCountHandedBack)
{
    auto d = std::make_unique<CinsMsg>();
    d->m_strMode = QStringLiteral("Update");
    d->m_nDbSlot = kSlot;
    d->m_nProtocol = 0;
    d->m_strSourceName = QStringLiteral("Can");
    d->m_strSourceId = QStringLiteral("100");
    ASSERT_TRUE(d->OnInitDialog());
    EmbeddedIdEditorRequest seen;
    SetEmbeddedIdEditorRunner([&](const EmbeddedIdEditorRequest &r) { return seen = r, 0; });
    d->OnEmbeddedIds();
    EXPECT_FALSE(d->m_btnSignals->isEnabled());
    EXPECT_EQ(seen.nFrameId, 0x100u);
    EXPECT_EQ(seen.nProtocolCode, 1);
    EXPECT_EQ(seen.strProtocol, QStringLiteral("CAN - STD"));
    SetEmbeddedIdEditorRunner([&](const EmbeddedIdEditorRequest &) { return 2; });
    d->OnEmbeddedIds();
    SetEmbeddedIdEditorRunner(nullptr);
    EXPECT_TRUE(d->m_btnSignals->isEnabled() && d->m_btnOk->isEnabled());
}

} // namespace
