// The filter configuration dialog as the frame responder and the filter table open it: in every checked field
// it shows (the Frame ID, the data bytes, the nibble and bit views' fields), in hexadecimal and in decimal, the
// keys that only select, copy or move pass without a message.
#include "FliterConfigFixture.h"
#include "SelectionKeys.h"

#include "framework/ui/controls/ComboNotifyEdit.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QRadioButton>

using namespace fltcfg_test;

namespace {

class FliterConfigSelectionKeysTest : public FliterConfigTest {};

// The shown, enabled fields of the dialog that have a character rule.
QList<QLineEdit *> CheckedFields(QWidget &d)
{
    QList<QLineEdit *> out;
    for (QLineEdit *e : d.findChildren<QLineEdit *>()) {
        const bool checked = qobject_cast<CFilterEdit *>(e) != nullptr || qobject_cast<CNotifyEdit *>(e) != nullptr ||
                             qobject_cast<CComboNotifyEdit *>(e->parentWidget()) != nullptr;
        if (checked && e->isVisibleTo(&d) && e->isEnabled() && !e->isReadOnly())
            out << e;
    }
    return out;
}

TEST_F(FliterConfigSelectionKeysTest, EveryCheckedFieldSelectsAndCopiesWithoutAMessage)
{
    for (const bool responder : {true, false}) {
        for (const bool hex : {true, false}) {
            SCOPED_TRACE(std::string(responder ? "frame responder" : "filter table") + (hex ? " hex" : " dec"));
            CFliterConfig d;
            if (responder) {
                ResponderMode(false, 0);
                d.m_nChannel = 0;
                ASSERT_TRUE(d.OnInitDialog());
                d.show();
            } else {
                OpenFilterAdd(d, 0);
            }
            if (!hex)
                d.m_rdoDec->click();
            const QList<QLineEdit *> fields = CheckedFields(d);
            ASSERT_FALSE(fields.isEmpty());
            EXPECT_TRUE(fields.contains(d.m_edtId)) << "the Frame ID";
            for (QLineEdit *e : fields) {
                SCOPED_TRACE(e->objectName().toStdString());
                e->setFocus();
                e->setText(QStringLiteral("1"));
                testing_support::ExpectSelectionKeysChangeNothing(e, "1");
            }
        }
    }
}

} // namespace
