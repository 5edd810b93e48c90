// The Language menu: English from the program itself, German and Japanese from the Qt translations embedded in
// the program. A translation that cannot be loaded leaves the program in English and says so.
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "mainframe/MainFrameState.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "shell/MainFrame.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMutex>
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

namespace {

// The translator of the running language (none for English) behind a recorder: every text the program shows in
// that language is noted with the source it came from, so the texts that open windows already show can be given
// in the next language when the user switches.
class CRecordingTranslator : public QTranslator {
public:
    explicit CRecordingTranslator(std::unique_ptr<QTranslator> inner) : m_pInner(std::move(inner)) {}
    QString translate(const char *context, const char *source, const char *disambiguation, int n) const override
    {
        QString out = m_pInner ? m_pInner->translate(context, source, disambiguation, n) : QString();
        if (context != nullptr && source != nullptr && *source != '\0') {
            const QString shown = out.isEmpty() ? QString::fromUtf8(source) : out;
            QMutexLocker lock(&m_mutex);
            if (!m_shown.contains(shown))
                m_shown.insert(shown, {QByteArray(context), QByteArray(source)});
        }
        return out;
    }
    bool isEmpty() const override { return false; }
    // The context and source of a text this language showed; false for a text of none.
    bool SourceOf(const QString &shown, QByteArray *context, QByteArray *source) const
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_shown.constFind(shown);
        if (it == m_shown.cend())
            return false;
        *context = it->first;
        *source = it->second;
        return true;
    }

private:
    std::unique_ptr<QTranslator> m_pInner;
    mutable QMutex m_mutex; // worker threads translate messages too
    mutable QHash<QString, QPair<QByteArray, QByteArray>> m_shown;
};

// The text a window showed in the earlier language, in the running one; unchanged when it was no translated text.
QString InRunningLanguage(const CRecordingTranslator *earlier, const QString &text)
{
    QByteArray context, source;
    if (earlier == nullptr || text.isEmpty() || !earlier->SourceOf(text, &context, &source))
        return text;
    return QCoreApplication::translate(context.constData(), source.constData());
}

// Every label, button, group box, menu and window title of the open windows, in the running language.
void RetranslateOpenWindows(const CRecordingTranslator *earlier)
{
    if (earlier == nullptr)
        return;
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(InRunningLanguage(earlier, label->text()));
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(InRunningLanguage(earlier, button->text()));
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            group->setTitle(InRunningLanguage(earlier, group->title()));
        else if (auto *menu = qobject_cast<QMenu *>(w)) {
            // A menu a window made once and keeps (its context menu) would otherwise stay in the earlier language.
            menu->setTitle(InRunningLanguage(earlier, menu->title()));
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    a->setText(InRunningLanguage(earlier, a->text()));
        }
        if (w->isWindow())
            w->setWindowTitle(InRunningLanguage(earlier, w->windowTitle()));
    }
}

} // namespace

void CMainFrame::InstallRecordingTranslator(std::unique_ptr<QTranslator> inner)
{
    auto recorder = std::make_unique<CRecordingTranslator>(std::move(inner));
    QCoreApplication::installTranslator(recorder.get());
    m_pTranslator = std::move(recorder);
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
    // The earlier translation goes first: the program's own texts are the source again. It is kept until the
    // open windows have taken the new language's texts.
    std::unique_ptr<QTranslator> earlier = std::move(m_pTranslator);
    if (earlier)
        QCoreApplication::removeTranslator(earlier.get());
    std::unique_ptr<QTranslator> tr;
    if (language != 0) {
        tr = std::make_unique<QTranslator>();
        const QString file = s_translationFolder +
                             (language == 1 ? QStringLiteral("/tavorlin_de.qm") : QStringLiteral("/tavorlin_ja.qm"));
        if (!tr->load(file)) {
            language = 0;
            tr.reset();
            platform::MessageService::Show(
                QCoreApplication::translate(
                    "CMainFrame", "The translation file %1 could not be loaded. The program stays in English.")
                    .arg(file),
                platform::MsgOk | platform::MsgIconWarning);
        }
    }
    InstallRecordingTranslator(std::move(tr));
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
    RetranslateOpenWindows(static_cast<const CRecordingTranslator *>(earlier.get()));
    RetranslateUi();
    app.SetConfigurationFileName();
    UpdateCommandStates();
}
