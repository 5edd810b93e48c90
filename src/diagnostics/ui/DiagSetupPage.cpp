#include "diagnostics/ui/DiagSetupPage.h"

#include <QKeyEvent>

#include <array>
#include <vector>

CDiagSetupPage::CDiagSetupPage(QWidget *parent) : QWidget(parent) {}

void CDiagSetupPage::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (m_pHost != nullptr)
            m_pHost->OnServiceDlgOK();
        return;
    case Qt::Key_Escape: event->accept(); return;
    default: QWidget::keyPressEvent(event); return;
    }
}

namespace {
std::array<std::vector<DiagSetupPageMaker>, 4> &Makers()
{
    static std::array<std::vector<DiagSetupPageMaker>, 4> makers;
    return makers;
}
} // namespace

void SetDiagSetupPageMaker(DiagServiceList list, int row, DiagSetupPageMaker maker)
{
    const int n = DiagServiceRowCount(list);
    if (row < 0 || row >= n)
        return;
    auto &v = Makers()[static_cast<size_t>(list)];
    v.resize(static_cast<size_t>(n));
    v[static_cast<size_t>(row)] = std::move(maker);
}

DiagSetupPageMaker DiagSetupPageMakerOf(DiagServiceList list, int row)
{
    const auto &v = Makers()[static_cast<size_t>(list)];
    if (row < 0 || static_cast<size_t>(row) >= v.size())
        return {};
    return v[static_cast<size_t>(row)];
}

void ClearDiagSetupPageMakers()
{
    for (auto &v : Makers())
        v.clear();
}
