// The ISO 14229 choice lists as shipped: every list section the services read is in the shipped service INI files,
// every key those files hold is one a service reads, and the pages offer the lines and send what they build.
#include "IsoPageSupport.h"

#include "diagnostics/DiagDataFiles.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/iso/IsoDiagService.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/iso/ui/IsoDtcPages.h"
#include "diagnostics/iso/ui/IsoMemoryPages.h"
#include "diagnostics/iso/ui/IsoSessionPages.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;
// Section (upper case) -> keys (upper case) read, per file name.
using Reads = QMap<QString, QMap<QString, QSet<QString>>>;

const QString kFiles[] = {QStringLiteral("VXISODiagConfig.ini"), QStringLiteral("VXISODiagConfig_1.ini")};

bool IsListSection(const QString &section)
{
    static const QRegularExpression list(QStringLiteral("^(ISO|SID)[0-9A-F]{2}-"));
    return list.match(section).hasMatch();
}

class IsoShippedListsTest : public diag_test::IsoPageTest {
protected:
    void SetUp() override
    {
        IsoPageTest::SetUp();
        ASSERT_TRUE(InstallDiagnosticDataFiles().isEmpty());
        platform::PrivateProfile::ClearCache();
        DeleteDiagServiceObjects();
        diagtext::SetReadObserver([this](const QString &path, const QString &section, const QString &key) {
            m_reads[QFileInfo(path).fileName()][section.toUpper()].insert(key.toUpper());
        });
        CreateDiagServiceObjects();
        diagtext::SetReadObserver(nullptr);
    }
    void TearDown() override
    {
        diagtext::SetReadObserver(nullptr);
        IsoPageTest::TearDown();
    }
    Reads m_reads;
};

} // namespace

TEST_F(IsoShippedListsTest, EveryListSectionTheServicesReadIsShipped)
{
    int lists = 0;
    for (const QString &file : kFiles) {
        const platform::PrivateProfile shipped(FilePath(file));
        QSet<QString> sections;
        for (const QString &s : shipped.GetSectionNames())
            sections.insert(s.toUpper());
        for (auto it = m_reads[file].cbegin(); it != m_reads[file].cend(); ++it) {
            if (!IsListSection(it.key()))
                continue;
            ++lists;
            EXPECT_TRUE(sections.contains(it.key())) << file.toStdString() << " [" << it.key().toStdString() << "]";
        }
    }
    // The session, reset, report, definition, security, communication (two), periodic, routine, tester present,
    // timing, DTC setting, event (three) and link control (two) lists.
    EXPECT_EQ(lists, 17);
    // Every service with a list has lines in it.
    ForEachDiagService([](CCanDiagServs *service) {
        auto *iso = dynamic_cast<CIsoDiagService *>(service);
        if (iso != nullptr && iso->Info().listSection != nullptr) {
            EXPECT_FALSE(iso->m_astrSubFunctions.isEmpty()) << iso->Info().listSection;
        }
    });
}

// The DTC report (0x19) and DTC setting (0x85) lists are read from key 00 to FE, every other list to FF.
TEST_F(IsoShippedListsTest, TheDtcReportAndSettingListsEndAtKeyFE)
{
    QMap<int, int> listsBySid;
    ForEachDiagService([&](CCanDiagServs *service) {
        auto *iso = dynamic_cast<CIsoDiagService *>(service);
        if (iso == nullptr || iso->Info().listSection == nullptr)
            return;
        const int sid = iso->Info().sid;
        const QString section = QString::fromLatin1(iso->Info().listSection).toUpper();
        QSet<QString> keys;
        for (const QString &file : kFiles)
            keys.unite(m_reads[file].value(section));
        const bool shortList = sid == 0x19 || sid == 0x85;
        for (int k = 0; k <= 0xFE; ++k)
            EXPECT_TRUE(keys.contains(QString::asprintf("%02X", k))) << section.toStdString() << " " << k;
        EXPECT_EQ(keys.contains(QStringLiteral("FF")), !shortList) << section.toStdString();
        ++listsBySid[sid];
    });
    EXPECT_GE(listsBySid.value(0x19), 1);
    EXPECT_GE(listsBySid.value(0x85), 1);
    EXPECT_GE(listsBySid.size(), 5);
}

TEST_F(IsoShippedListsTest, EveryShippedKeyIsOneAServiceReads)
{
    for (const QString &file : kFiles) {
        const platform::PrivateProfile shipped(FilePath(file));
        for (const QString &section : shipped.GetSectionNames()) {
            const QString upper = section.toUpper();
            // The OBD names of the first file are read by the OBD pages when they show, not by the services.
            if (file == kFiles[0] && !IsListSection(upper) && !m_reads[file].contains(upper))
                continue;
            ASSERT_TRUE(m_reads[file].contains(upper)) << file.toStdString() << " [" << section.toStdString() << "]";
            const QSet<QString> &read = m_reads[file][upper];
            for (const QString &key : shipped.GetSectionKeys(section))
                EXPECT_TRUE(read.contains(key.toUpper()))
                    << file.toStdString() << " [" << section.toStdString() << "] " << key.toStdString();
        }
    }
}

TEST_F(IsoShippedListsTest, EveryLineBeginsWithItsCodeAndAName)
{
    for (const QString &file : kFiles) {
        const platform::PrivateProfile shipped(FilePath(file));
        for (const QString &section : shipped.GetSectionNames()) {
            if (!IsListSection(section.toUpper()))
                continue;
            for (const platform::ProfileEntry &e : shipped.GetSection(section)) {
                // The page finds a line by the code before its colon; the code is the key's.
                const int colon = e.value.indexOf(QLatin1Char(':'));
                ASSERT_GT(colon, 0) << section.toStdString() << " " << e.key.toStdString();
                QString code = e.value.left(colon);
                if (code.endsWith(QLatin1Char('b')))
                    code.chop(1); // the communication types are binary digits
                EXPECT_EQ(code, e.key) << section.toStdString();
                EXPECT_FALSE(e.value.mid(colon + 1).trimmed().isEmpty()) << section.toStdString() << " " << e.key.toStdString();
            }
        }
    }
}

TEST_F(IsoShippedListsTest, TheSessionPageOffersTheStandardSessions)
{
    auto *page = PageOf<CISODiagSID10DLG>("10 - ");
    ASSERT_NE(page, nullptr);
    QStringList lines;
    for (int i = 0; i < page->m_cbSessionType->count(); ++i)
        lines << page->m_cbSessionType->itemText(i);
    EXPECT_EQ(lines, (QStringList{"01:Default Session", "02:Programming Session", "03:Extended Diagnostic Session",
                                  "04:Safety System Diagnostic Session"}));
    page->m_cbSessionType->setCurrentIndex(2);
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(d->m_pISODiagSID10->m_abPhysReqBytes, (Bytes{0x10, 0x03}));
}

TEST_F(IsoShippedListsTest, ReadDtcInformationGoesOutWithItsStatusMask)
{
    CISODiagSID19 *s = d->m_pISODiagSID19;
    auto *page = PageOf<CISODiagSID19DLG>("19 - ");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_cbSubFunction->currentText(), QStringLiteral("01:Report Number Of DTC By Status Mask"));
    EXPECT_EQ(page->m_astParameter[0]->text(), QStringLiteral("DTCStatusMask"));
    EXPECT_EQ(page->m_aedParameter[0]->text(), QStringLiteral("FF"));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x01, 0xFF}));
    EXPECT_EQ(s->m_FunctionalRequest.nLength, 4u);
    // The DTC snapshot report takes the three bytes of the DTC and the record number.
    for (int i = 0; i < page->m_cbSubFunction->count(); ++i) {
        if (page->m_cbSubFunction->itemText(i).startsWith(QLatin1String("04:"))) {
            page->m_cbSubFunction->setCurrentIndex(i);
            emit page->m_cbSubFunction->activated(i);
        }
    }
    EXPECT_EQ(page->m_astParameter[3]->text(), QStringLiteral("DTCSnapshotRecordNumber"));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x04, 0x00, 0x00, 0x00, 0xFF}));
}

// Start-up loads a configuration that holds no diagnostic values (the template beside the settings file, which
// is absent): the report types keep the masks of the shipped file, so 02 asks for every trouble code.
TEST_F(IsoShippedListsTest, TheShippedStatusMaskOutlivesTheStartUpLoad)
{
    CISODiagSID19 *s = d->m_pISODiagSID19;
    LoadAllDiagServiceSettings(FilePath(QStringLiteral("DiagTemplate.ini")));
    EXPECT_EQ(s->m_aParamSets[2].astrValue[0], QStringLiteral("FF"));
    EXPECT_EQ(s->m_aParamSets[4].astrValue[3], QStringLiteral("FF"));
    auto *page = PageOf<CISODiagSID19DLG>("19 - ");
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < page->m_cbSubFunction->count(); ++i) {
        if (page->m_cbSubFunction->itemText(i).startsWith(QLatin1String("02:"))) {
            page->m_cbSubFunction->setCurrentIndex(i);
            emit page->m_cbSubFunction->activated(i);
        }
    }
    EXPECT_EQ(page->m_astParameter[0]->text(), QStringLiteral("DTCStatusMask"));
    EXPECT_EQ(page->m_aedParameter[0]->text(), QStringLiteral("FF"));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x02, 0xFF}));
    // A configuration file that holds a value gives that value.
    WriteFile(QStringLiteral("mask.cfg"), "[ISOReadDTCInformation]\r\nSubFunction=2\r\nSubFunctionParameterValue0200=0C\r\n");
    platform::PrivateProfile::ClearCache();
    s->LoadConfig(FilePath(QStringLiteral("mask.cfg")));
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x19, 0x02, 0x0C}));
    EXPECT_EQ(s->m_aParamSets[1].astrValue[0], QStringLiteral("FF")) << "a value it lacks stays the shipped one";
}

// No control of the pages with drop-down lists lies over another: a closed list is one line high.
TEST_F(IsoShippedListsTest, NoControlOfThePagesWithListsCoversAnother)
{
    const std::pair<QWidget *, const char *> pages[] = {
        {PageOf<CISODiagSID19DLG>("19 - "), "19"}, {PageOf<CISODiagSID85DLG>("85 - "), "85"},
        {PageOf<CISODiagSID23DLG>("23 - "), "23"}, {PageOf<CISODiagSID3DDLG>("3D - "), "3D"},
        {PageOf<CISODiagSID34DLG>("34 - "), "34"}, {PageOf<CISODiagSID35DLG>("35 - "), "35"},
    };
    for (const auto &[page, name] : pages) {
        SCOPED_TRACE(name);
        ASSERT_NE(page, nullptr);
        QList<QWidget *> controls;
        for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(page) && qobject_cast<QGroupBox *>(w) == nullptr)
                controls << w;
        ASSERT_GE(controls.size(), 3);
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << controls[i]->metaObject()->className() << " "
                    << (qobject_cast<QLabel *>(controls[i]) ? qobject_cast<QLabel *>(controls[i])->text().toStdString() : "")
                    << " / " << controls[j]->metaObject()->className() << " "
                    << (qobject_cast<QLabel *>(controls[j]) ? qobject_cast<QLabel *>(controls[j])->text().toStdString() : "");
    }
}
