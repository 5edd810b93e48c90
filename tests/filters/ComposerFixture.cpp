#include "ComposerFixture.h"

#include "SignalDatabaseBuilder.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QFile>
#include <QKeyEvent>

#include <ostream>

namespace composer_test {

IdFieldLayout Layout(std::initializer_list<LayoutField> fields)
{
    IdFieldLayout l;
    l.nFieldCount = uint32_t(fields.size());
    uint32_t i = 0;
    for (const LayoutField &f : fields) {
        if (i < 4) {
            l.anStartBit[i] = f.startBit;
            l.anLength[i] = f.length;
            l.astrName[i] = QString::fromLatin1(f.name);
            l.anMask[i] = f.length >= 32 ? 0xFFFFFFFFu : (1u << f.length) - 1u;
        }
        ++i;
    }
    return l;
}

void PrintTo(const HeaderRow &r, std::ostream *os)
{
    *os << "{" << r.protocolId << ", " << r.startBit << ", " << r.length << ", " << r.value << ", \""
        << r.description.toStdString() << "\"}";
}

void ComposerDatabase::MakeDatabase(std::initializer_list<HeaderRow> rows, bool withTable)
{
    ASSERT_TRUE(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("channel3.mdb"));
    {
        testing_support::SignalDatabaseBuilder db(m_path, withTable ? QStringList()
                                                                    : QStringList{QStringLiteral("HeaderDetails")});
        for (const HeaderRow &r : rows)
            db.Rows("HeaderDetails", "ProtocolId StartBit LengthInBits Value Description",
                    {{r.protocolId, r.startBit, r.length, r.value, r.description}});
    }
    CDbMgr *mgr = CDbMgr::GetInstance();
    mgr->InitSlotNames(12);
    ASSERT_TRUE(CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[int(kSlot)], m_path));
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[kSlot] = 1;
}

void ComposerDatabase::AskDatabaseMode()
{
    COzmGlobalsMgr::GetInstance()->m_bAdvancedIdDisplay = 1;
}

std::vector<HeaderRow> ComposerDatabase::Rows() const
{
    CHeaderDetGen set;
    set.m_strDSN = CDbMgr::GetInstance()->m_astrDsnNames[int(kSlot)];
    set.m_strSort = QStringLiteral("[ProtocolId], [StartBit], [Value]");
    set.Open();
    std::vector<HeaderRow> rows;
    for (; !set.IsEOF(); set.MoveNext())
        rows.push_back({set.m_ProtocolId, set.m_StartBit, set.m_LengthInBits, set.m_Value, set.m_Description});
    return rows;
}

void ComposerDatabase::MakeReadOnly() const
{
    ASSERT_TRUE(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
}

void Pick(QComboBox *list, int i)
{
    list->setCurrentIndex(i);
    emit list->activated(i);
}

void Type(QWidget *target, const QString &text)
{
    for (const QChar c : text) {
        const int key = c.toUpper().unicode(); // Qt key codes of digits and letters are their upper-case characters
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

void ExpectHeaderBeforeBase(QWidget &dialog, QWidget *computedId, std::initializer_list<QWidget *> radixButtons)
{
    QGroupBox *header = nullptr, *base = nullptr;
    for (QGroupBox *box : dialog.findChildren<QGroupBox *>()) {
        if (box->title() == QStringLiteral("Header"))
            header = box;
        else if (box->title() == QStringLiteral("Base"))
            base = box;
    }
    ASSERT_NE(header, nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(header->isAncestorOf(computedId));
    for (QWidget *button : radixButtons)
        EXPECT_TRUE(base->isAncestorOf(button));
    EXPECT_LT(header->geometry().right(), base->geometry().left());
    EXPECT_EQ(header->geometry().top(), base->geometry().top());
}

} // namespace composer_test
