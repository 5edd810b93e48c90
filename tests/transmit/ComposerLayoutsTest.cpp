// The J1939 and GMLAN identifier composers as a user meets them from Add New Frame's Advanced button, after the
// start-up has read the settings file: a fresh settings folder (no file, or a file without the layout sections)
// composes by the standard layouts and gets them written into the file; a file with layouts of its own keeps them
// and composes by them.
#include "RecordingDevice.h"
#include "TransmitViewTestSupport.h"

#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "transmit/ui/RawEdit.h"
#include "transmit/ui/TransmitView.h"
#include "wiring/StartupSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace transmit_test;

namespace {

void Choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
    emit box->textActivated(text);
}

QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of one section of the file, without line ends.
QStringList SectionLines(const QString &path, const QString &section)
{
    QStringList out;
    bool in = false;
    for (const QByteArray &raw : FileBytes(path).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            in = line == QLatin1Char('[') + section + QLatin1Char(']');
            continue;
        }
        if (in && !line.isEmpty())
            out << line;
    }
    return out;
}

const char kTheFilesLayouts[] = "[PROTOCOL_J1939]\r\nTotSubSection=4\r\nType=1\r\nStartBit0=28\r\nLength0=2\r\n"
                                "StartBit1=24\r\nLength1=8\r\nStartBit2=16\r\nLength2=8\r\nStartBit3=8\r\nLength3=8\r\n"
                                "[PROTOCOL_GMLAN]\r\nTotSubSection=2\r\nType=1\r\nStartBit0=29\r\nLength0=3\r\n"
                                "Name0=Prio\r\nStartBit1=11\r\nLength1=11\r\nName1=Node\r\n";

// Channel A a CAN card, B LIN; GM mode on, so that CAN - EXT opens the GMLAN composer.
class ComposerLayoutsTest : public OfflineTableTest {
protected:
    void SetUp() override
    {
        OfflineTableTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("VXTavorlin.ini"));
        SetAppIniFilePath(m_path);
        CTavorlinApp &app = TheApp();
        app.m_astrCardTypeName[0] = QStringLiteral("VX-CAN-SJA1000SW");
        app.m_astrCardTypeName[1] = QStringLiteral("VX-LIN-08");
        app.m_nChannelMask = 0x3;
        for (int i = 0; i < 12; ++i)
            COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[i] = uint8_t(i + 1);
        m_saved = g_pVXDevice;
        g_pVXDevice = &m_device;
    }
    void TearDown() override
    {
        g_pVXDevice = m_saved;
        COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
        store->m_J1939IdLayout = IdFieldLayout();
        store->m_GmlanIdLayout = IdFieldLayout();
        store->m_bGmMode = 0;
        SetAppIniFilePath(QString());
        OfflineTableTest::TearDown();
    }
    void WriteFile(const QByteArray &bytes)
    {
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The start-up's reads of the layouts and the masks.
    void StartUp()
    {
        const platform::PrivateProfile ini = AppIni();
        ReadIdLayouts(ini);
        ReadModes(ini, TheApp());
        COzmGlobalsMgr::GetInstance()->m_bGmMode = 1; // GM mode for the GMLAN composer
    }
    // Add New Frame with protocol, then Advanced: fill runs inside the composer, which OK closes; the frame's
    // identifier afterwards.
    QString ComposeInRawEdit(const QString &protocol, const std::function<void(QDialog *)> &fill)
    {
        m_view.m_bAddingFrame = 1;
        CRawEdit d(&m_view);
        Choose(d.m_cbProtocol, protocol);
        EXPECT_TRUE(d.m_btnAdvanced->isVisibleTo(&d)) << protocol.toStdString();
        d.m_editFrameId->setText(QStringLiteral("00000000"));
        bool seen = false;
        QObject guard;
        QTimer::singleShot(0, &guard, [&] {
            auto *c = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (c == nullptr)
                return;
            seen = true;
            fill(c);
            auto *buttons = c->findChild<QDialogButtonBox *>();
            if (buttons != nullptr)
                buttons->button(QDialogButtonBox::Ok)->click();
            if (c->isVisible())
                c->reject();
        });
        d.OnAdvanced();
        EXPECT_TRUE(seen);
        return d.m_editFrameId->text();
    }
    // PGN 00FEF1, priority 6, source 2A typed into the J1939 composer; its Computed ID before OK.
    QString ComposeJ1939(QString *computed)
    {
        return ComposeInRawEdit(QStringLiteral("J1939"), [computed](QDialog *dlg) {
            auto *c = qobject_cast<AdvancedConfigJ1939 *>(dlg);
            ASSERT_NE(c, nullptr);
            c->m_edtPgn->clear();
            QTest::keyClicks(c->m_edtPgn, QStringLiteral("00FEF1"));
            c->m_edtSource->clear();
            QTest::keyClicks(c->m_edtSource, QStringLiteral("2A"));
            Choose(c->m_cboPriority, QStringLiteral("6"));
            *computed = c->m_edtComputedId->text();
        });
    }
    // The GMLAN composer's shown rows (caption texts), and the values typed: field 1 picked as field1, the
    // others typed from values.
    QString ComposeGmlan(QStringList *captions, const QString &field1, const QStringList &values, QString *computed)
    {
        return ComposeInRawEdit(QStringLiteral("CAN - EXT"), [&](QDialog *dlg) {
            auto *c = qobject_cast<AdvancedConfigGMLAN *>(dlg);
            ASSERT_NE(c, nullptr);
            for (QLabel *l : c->m_alblCaption)
                if (l != nullptr && l->isVisibleTo(c))
                    *captions << l->text();
            Choose(c->m_cboField1, field1);
            for (int k = 1; k <= values.size(); ++k) {
                ASSERT_TRUE(c->m_aedtValue[k]->isVisibleTo(c)) << k;
                c->m_aedtValue[k]->clear();
                QTest::keyClicks(c->m_aedtValue[k], values[k - 1]);
            }
            *computed = c->m_edtComputedId->text();
        });
    }

    QTemporaryDir m_dir;
    QString m_path;
    testing_support::RecordingDevice m_device;
    CVXDevice *m_saved = nullptr;
    CTransmitView m_view;
};

// No settings file, or one without the layout sections (the demo's): the standard layouts compose, and the file
// gets them, where the user can see and change them; the file's other lines stay.
TEST_F(ComposerLayoutsTest, AFreshSettingsFolderComposesByTheStandardLayoutsAndWritesThem)
{
    for (const char *start : {"", "[TCP_IP]\r\nIP1=127\r\nIP4=1\r\nPORT=7000\r\n"}) {
        SCOPED_TRACE(*start ? "a file without layouts" : "no file");
        QFile::remove(m_path);
        if (*start)
            WriteFile(start);
        StartUp();

        QString computed;
        EXPECT_EQ(ComposeJ1939(&computed), QStringLiteral("18FEF12A"));
        EXPECT_EQ(computed, QStringLiteral("18FEF12A"));

        QStringList captions;
        EXPECT_EQ(ComposeGmlan(&captions, QStringLiteral("3"), {QStringLiteral("0ABC"), QStringLiteral("1234")},
                               &computed),
                  QStringLiteral("0D579234"));
        EXPECT_EQ(computed, QStringLiteral("0D579234"));
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Priority"), QStringLiteral("Parameter ID"),
                                         QStringLiteral("Source Address")}));

        EXPECT_EQ(SectionLines(m_path, QStringLiteral("PROTOCOL_J1939")),
                  (QStringList{"TotSubSection=4", "Type=1", "StartBit0=29", "Length0=3", "Name0=Priority",
                               "StartBit1=24", "Length1=8", "Name1=PGN", "StartBit2=16", "Length2=8",
                               "Name2=Destination Address", "StartBit3=8", "Length3=8", "Name3=Source Address"}));
        EXPECT_EQ(SectionLines(m_path, QStringLiteral("PROTOCOL_GMLAN")),
                  (QStringList{"TotSubSection=3", "Type=1", "StartBit0=29", "Length0=3", "Name0=Priority",
                               "StartBit1=26", "Length1=13", "Name1=Parameter ID", "StartBit2=13", "Length2=13",
                               "Name2=Source Address"}));
        if (*start) {
            EXPECT_TRUE(FileBytes(m_path).startsWith(start));
        }

        // The next start reads what was written and writes nothing more.
        const QByteArray written = FileBytes(m_path);
        StartUp();
        EXPECT_EQ(ComposeJ1939(&computed), QStringLiteral("18FEF12A"));
        EXPECT_EQ(FileBytes(m_path), written);
    }
}

// Layouts the file holds are the ones composed by, and the file is not written.
TEST_F(ComposerLayoutsTest, LayoutsReadFromTheFileStayAsTheyAre)
{
    WriteFile(kTheFilesLayouts);
    StartUp();
    QString computed;
    // A two-bit priority at bits 26 and 27 keeps 2 of the 6.
    EXPECT_EQ(ComposeJ1939(&computed), QStringLiteral("08FEF12A"));
    QStringList captions;
    EXPECT_EQ(ComposeGmlan(&captions, QStringLiteral("5"), {QStringLiteral("123")}, &computed),
              QStringLiteral("14000123"));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Prio"), QStringLiteral("Node")}));
    EXPECT_EQ(FileBytes(m_path), QByteArray(kTheFilesLayouts));
}

} // namespace
