#include "framework/ui/controls/OzmDialog.h"

#include "framework/ui/controls/WholeTexts.h"

#include "platform/ProgramGlobals.h"

#include <QFontMetrics>
#include <QShowEvent>

#include <cassert>

namespace {
int32_t s_nOverrideX = 0;
int32_t s_nOverrideY = 0;
void ResetOzmDialogGlobals()
{
    s_nOverrideX = 0;
    s_nOverrideY = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetOzmDialogGlobals);
} // namespace

namespace framework {

QSize DialogBaseUnitsOfFont(const QFont &font)
{
    const QFontMetrics fm(font);
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return QSize(AverageLetterWidth(letters), fm.height());
}

} // namespace framework

COzmDialog::COzmDialog(uint32_t templateId, QWidget *parent) : QDialog(parent), m_nTemplateId(templateId) {}

COzmDialog::~COzmDialog() = default;

void COzmDialog::OverrideBaseUnits(int32_t x, int32_t y)
{
    s_nOverrideX = x;
    s_nOverrideY = y;
}

QSize COzmDialog::OverriddenBaseUnits()
{
    return s_nOverrideX > 0 && s_nOverrideY > 0 ? QSize(s_nOverrideX, s_nOverrideY) : QSize(0, 0);
}

bool COzmDialog::OnInitDialog()
{
    QSize units = framework::DialogBaseUnitsOfFont(font());
    if (s_nOverrideX > 0 && s_nOverrideY > 0)
        units = QSize(s_nOverrideX, s_nOverrideY);
    // The rectangle (0, 0, 4, 8) in dialog units: its right edge is the x unit, its bottom edge the y unit.
    m_nBaseUnitX = framework::DluToPixel(4, units.width(), 4);
    m_nBaseUnitY = framework::DluToPixel(8, units.height(), 8);
    m_bInitialised = true;
    return true;
}

void COzmDialog::showEvent(QShowEvent *e)
{
    if (!m_bInitialised && !e->spontaneous())
        OnInitDialog();
    // The controls placed by dialog units show their texts whole where there is room, in every language.
    framework::WidenCutTexts(this);
    QDialog::showEvent(e);
}

QRect *COzmDialog::DluRectToPixels(QRect *out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    out->setCoords(framework::DluToPixel(left, m_nBaseUnitX, 4), framework::DluToPixel(top, m_nBaseUnitY, 8),
                   framework::DluToPixel(right, m_nBaseUnitX, 4), framework::DluToPixel(bottom, m_nBaseUnitY, 8));
    return out;
}

void COzmDialog::PixelRectToDlusInPlace(QRect *r) const
{
    // A conversion before the initialisation would divide by zero: a programming error.
    assert(m_nBaseUnitX != 0 && m_nBaseUnitY != 0);
    if (m_nBaseUnitX == 0 || m_nBaseUnitY == 0)
        return;
    int l = 0, t = 0, rr = 0, b = 0;
    r->getCoords(&l, &t, &rr, &b);
    r->setCoords(framework::PixelToDlu(l, m_nBaseUnitX, 4), framework::PixelToDlu(t, m_nBaseUnitY, 8),
                 framework::PixelToDlu(rr, m_nBaseUnitX, 4), framework::PixelToDlu(b, m_nBaseUnitY, 8));
}
