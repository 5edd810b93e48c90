// The Language menu: English from the program itself, German and Japanese from the Qt translations embedded in
// the program. A translation that cannot be loaded leaves the program in English and says so.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "mainframe/ui/MainFrame.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QTranslator>

namespace {
QString s_translationFolder = QStringLiteral(":/translations");
void ResetTranslationFolder()
{
    s_translationFolder = QStringLiteral(":/translations");
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetTranslationFolder);
} // namespace

void SetTranslationFolder(const QString &folder)
{
    s_translationFolder = folder;
}

// The icons and translations live in tavorlin_logic, a static library: their resources are registered once here.
void InitTranslationResources()
{
    static const bool once = [] {
        Q_INIT_RESOURCE(tavorlin_translations);
        Q_INIT_RESOURCE(tavorlin_icons);
        return true;
    }();
    (void)once;
}

void CMainFrame::OnLanguageEnglish()
{
    SetLanguage(0);
}

void CMainFrame::OnLanguageGerman()
{
    SetLanguage(1);
}

void CMainFrame::OnLanguageJapanese()
{
    SetLanguage(2);
}

void CMainFrame::SetLanguage(uint32_t language)
{
    InitTranslationResources();
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    g_bSettingsChanged = 1;
    // The earlier translation goes first: the program's own texts are the source again.
    if (m_pTranslator) {
        QCoreApplication::removeTranslator(m_pTranslator.get());
        m_pTranslator.reset();
    }
    if (language != 0) {
        auto tr = std::make_unique<QTranslator>();
        const QString file = s_translationFolder +
                             (language == 1 ? QStringLiteral("/tavorlin_de.qm") : QStringLiteral("/tavorlin_ja.qm"));
        if (!tr->load(file)) {
            language = 0;
            platform::MessageService::Show(
                QCoreApplication::translate(
                    "CMainFrame", "The translation file %1 could not be loaded. The program stays in English.")
                    .arg(file),
                platform::MsgOk | platform::MsgIconWarning);
        } else {
            QCoreApplication::installTranslator(tr.get());
            m_pTranslator = std::move(tr);
        }
    }
    store->m_nLanguage = language;
    g_bNonEnglishUi = language != 0 ? 1 : 0;
    m_bEnglishSelected = language == 0 ? 1 : 0;
    m_bForeignSelected = language != 0 ? 1 : 0;
    if (language != 0)
        app.m_wChangeMask |= 0x10;
    else
        app.m_wChangeMask &= uint16_t(~0x10u);
    // Every open window retranslates now, on the LanguageChange event the translator change posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The lists' headings are looked up when they are drawn: every list of every open view and dialog is told
    // that its headings changed.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *header = qobject_cast<QHeaderView *>(w))
            if (QAbstractItemModel *model = header->model()) {
                const int n = header->orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
                if (n > 0)
                    emit model->headerDataChanged(header->orientation(), 0, n - 1);
            }
    RetranslateUi();
    app.SetConfigurationFileName();
    UpdateCommandStates();
}
