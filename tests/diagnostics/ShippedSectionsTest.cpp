// Every negative-answer section the response view looks up is in the shipped errors file it is read from: those of
// its ISO 14229 members, of the GMLAN services and of the OBD modes, each read back through the view's own look-up.
// (The choice lists the services read are checked with the shipped lists.)
#include "DiagTestSupport.h"

#include "diagnostics/DiagDataFiles.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/RespDispatch.h"
#include "diagnostics/RespIsoMembers.h"
#include "diagnostics/RespIsoText.h"
#include "diagnostics/RespServiceText.h"
#include "diagnostics/gmlan/GmlanDiagService.h"
#include "diagnostics/obd/ObdDiagService.h"
#include "platform/PrivateProfile.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

class ShippedSections : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        ASSERT_TRUE(InstallDiagnosticDataFiles().isEmpty());
        platform::PrivateProfile::ClearCache();
    }
    // The sections of a shipped file, upper case: the reader compares names so.
    QSet<QString> Sections(const QString &file) const
    {
        QSet<QString> out;
        const platform::PrivateProfile shipped(FilePath(file));
        for (const QString &s : shipped.GetSectionNames())
            out.insert(s.toUpper());
        return out;
    }
    // Whether the section has the key of a negative-answer code, so that its text is not the default.
    bool HasCode(const QString &file, const QString &section, uint8_t code) const
    {
        const platform::PrivateProfile shipped(FilePath(file));
        return shipped.GetString(section, QString::asprintf("%X", code), QString(), 260) != QString();
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace

TEST_F(ShippedSections, TheResponseViewsErrorSectionsAreInTheErrorsFiles)
{
    const QString isoErrors = d->m_strIsoDiagErrorsIni;
    const QSet<QString> iso = Sections(isoErrors);
    ASSERT_FALSE(iso.isEmpty());
    int members = 0;
    for (int sid = 0; sid <= 0xFF; ++sid) {
        const respiso::Member *m = respiso::FindMember(uint8_t(sid));
        if (m == nullptr)
            continue;
        ++members;
        const QString section = QString::fromLatin1(m->errorsSection);
        EXPECT_TRUE(iso.contains(section.toUpper())) << sid << " [" << section.toStdString() << "]";
        // Read back through the view's look-up: a code the file names is never the unknown error.
        EXPECT_TRUE(HasCode(isoErrors, section, 0x22)) << section.toStdString();
        EXPECT_EQ(respiso::NegativeText(*m, 0x22), QStringLiteral("Conditions Not Correct")) << sid;
    }
    EXPECT_EQ(members, 25);

    const QSet<QString> gm = Sections(d->m_strDiagErrorsIni);
    ASSERT_FALSE(gm.isEmpty());
    int gmlan = 0;
    ForEachDiagService([&](CCanDiagServs *service) {
        if (auto *g = dynamic_cast<CGmlanDiagService *>(service)) {
            ++gmlan;
            const QString section = QString::fromLatin1(g->Info().section);
            EXPECT_TRUE(gm.contains(section.toUpper())) << " [" << section.toStdString() << "]";
            EXPECT_NE(respdispatch::NegativeText({respdispatch::Family::Gm, g->Info().sid}, 0x12),
                      QStringLiteral("Unknown Error Has Occurred"))
                << section.toStdString();
        }
        if (auto *o = dynamic_cast<CObdDiagService *>(service)) {
            EXPECT_NE(respdispatch::NegativeText({respdispatch::Family::Obd, o->Info().mode}, 0x12),
                      QStringLiteral("Unknown Error Has Occurred"))
                << int(o->Info().mode);
        }
    });
    EXPECT_GT(gmlan, 0);
    EXPECT_TRUE(iso.contains(QStringLiteral("RESPONSE CODE PARAMETER DEFINATION")));
}
