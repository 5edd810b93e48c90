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
#include "framework/ui/controls/WholeTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTranslator>

#include <algorithm>
#include <atomic>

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
    struct Source {
        QByteArray context, source;
        quint64 lastUse = 0; // when a window last asked for it
        bool Same(const Source &o) const { return context == o.context && source == o.source; }
    };
    explicit CRecordingTranslator(std::unique_ptr<QTranslator> inner) : m_pInner(std::move(inner)) {}
    QString translate(const char *context, const char *source, const char *disambiguation, int n) const override
    {
        QString out = m_pInner ? m_pInner->translate(context, source, disambiguation, n) : QString();
        if (context != nullptr && source != nullptr && *source != '\0') {
            const QString shown = out.isEmpty() ? QString::fromUtf8(source) : out;
            const Source from{QByteArray(context), QByteArray(source), ++m_nUses};
            QMutexLocker lock(&m_mutex);
            QList<Source> &sources = m_shown[shown];
            const auto known = std::find_if(sources.begin(), sources.end(), [&](const Source &s) { return s.Same(from); });
            if (known != sources.end()) {
                known->lastUse = from.lastUse;
            } else {
                sources.append(from);
                // A text with places for numbers or names (its arguments are filled in afterwards).
                static const QRegularExpression place(QStringLiteral("%[1-9]"));
                static const QRegularExpression letter(QStringLiteral("\\p{L}"));
                if (shown.contains(place) && QString(shown).remove(place).contains(letter))
                    m_patterns.append({Pattern(shown), from});
            }
        }
        return out;
    }
    bool isEmpty() const override { return false; }
    // The text as the running language gives it, for a text this language showed (exactly, with the arguments of
    // its places filled in, or followed by characters that are no words: "Insert Frame - [DB = " and "]"); the
    // source of the window's own class is taken where several gave the same text. Empty for a text of none.
    QString InRunningLanguage(const QString &shown, const QWidget *w) const
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_shown.constFind(shown);
        if (it != m_shown.cend())
            return Translated(Pick(*it, w));
        for (const auto &[pattern, from] : m_patterns) {
            const QRegularExpressionMatch m = pattern.match(shown);
            if (!m.hasMatch())
                continue;
            QString out = Translated(from);
            for (int i = 1; i <= m.lastCapturedIndex(); ++i)
                out = out.arg(m.captured(i));
            return out;
        }
        static const QRegularExpression letter(QStringLiteral("\\p{L}"));
        QString longest;
        for (auto k = m_shown.cbegin(); k != m_shown.cend(); ++k)
            if (k.key().size() > longest.size() && k.key().size() >= 3 && shown.startsWith(k.key()) &&
                !shown.mid(k.key().size()).contains(letter))
                longest = k.key();
        if (longest.isEmpty())
            return QString();
        return Translated(Pick(m_shown.value(longest), w)) + shown.mid(longest.size());
    }

    // The same for an item of a list box to choose from, but only for a text asked in the context of a class the
    // widget is or stands in: the program reads many items back as values, and an item set as it is (a parity
    // "None", a PID "None") keeps its text where another window showed the same word translated. Empty else.
    QString ItemInRunningLanguage(const QString &shown, const QWidget *w) const
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_shown.constFind(shown);
        if (it == m_shown.cend())
            return QString();
        QList<Source> own;
        for (const Source &s : *it)
            if (OfClass(s, w))
                own.append(s);
        return own.isEmpty() ? QString() : Translated(Pick(own, w));
    }

private:
    // "Byte %1" as a pattern that finds "Byte 3", its places in order.
    static QRegularExpression Pattern(const QString &shown)
    {
        QString re = QRegularExpression::escape(shown);
        static const QRegularExpression place(QStringLiteral("\\\\%[1-9]"));
        re.replace(place, QStringLiteral("(.*)"));
        return QRegularExpression(QLatin1Char('^') + re + QLatin1Char('$'),
                                  QRegularExpression::DotMatchesEverythingOption);
    }
    // Whether the text was asked in the context of a class the widget is or stands in.
    static bool OfClass(const Source &s, const QWidget *w)
    {
        for (const QObject *o = w; o != nullptr; o = o->parent())
            for (const QMetaObject *mo = o->metaObject(); mo != nullptr; mo = mo->superClass())
                if (s.context == mo->className())
                    return true;
        return false;
    }
    // Of several sources of one text: those of a class the widget is or stands in first, then the one a window
    // asked for last; of those the first the running language translates.
    static Source Pick(const QList<Source> &sources, const QWidget *w)
    {
        if (sources.size() == 1)
            return sources.first();
        const auto ofClass = [w](const Source &s) { return OfClass(s, w); };
        QList<Source> order = sources;
        std::stable_sort(order.begin(), order.end(), [&](const Source &a, const Source &b) {
            const bool ca = ofClass(a), cb = ofClass(b);
            return ca != cb ? ca : a.lastUse > b.lastUse;
        });
        for (const Source &s : order)
            if (Translated(s) != QString::fromUtf8(s.source))
                return s;
        return order.first();
    }
    static QString Translated(const Source &s)
    {
        return QCoreApplication::translate(s.context.constData(), s.source.constData());
    }
    std::unique_ptr<QTranslator> m_pInner;
    mutable QMutex m_mutex; // worker threads translate messages too
    mutable QHash<QString, QList<Source>> m_shown;
    mutable std::atomic<quint64> m_nUses{0};
    mutable QList<QPair<QRegularExpression, Source>> m_patterns;
};

// The text a window showed in the earlier language, in the running one; unchanged when it was no translated text.
QString InRunningLanguage(const CRecordingTranslator *earlier, const QString &text, const QWidget *w)
{
    if (earlier == nullptr || text.isEmpty())
        return text;
    const QString out = earlier->InRunningLanguage(text, w);
    return out.isEmpty() ? text : out;
}

// Every label, button, group box, menu, tab, list heading set as an item, item of a list box to choose from, tool
// tip and window title of the open windows, in the running language.
void RetranslateOpenWindows(const CRecordingTranslator *earlier)
{
    if (earlier == nullptr)
        return;
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(InRunningLanguage(earlier, label->text(), w));
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(InRunningLanguage(earlier, button->text(), w));
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            group->setTitle(InRunningLanguage(earlier, group->title(), w));
        else if (auto *menu = qobject_cast<QMenu *>(w)) {
            // A menu a window made once and keeps (its context menu) would otherwise stay in the earlier language.
            menu->setTitle(InRunningLanguage(earlier, menu->title(), w));
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    a->setText(InRunningLanguage(earlier, a->text(), w));
        }
        else if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
            // A tree's headings are its header item's texts, kept as they were set.
            if (QTreeWidgetItem *header = tree->headerItem())
                for (int c = 0; c < header->columnCount(); ++c)
                    header->setText(c, InRunningLanguage(earlier, header->text(c), w));
        } else if (auto *table = qobject_cast<QTableWidget *>(w)) {
            for (int c = 0; c < table->columnCount(); ++c)
                if (QTableWidgetItem *header = table->horizontalHeaderItem(c))
                    header->setText(InRunningLanguage(earlier, header->text(), w));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            // A list whose headings are items of its model keeps their texts as they were set.
            if (auto *model = qobject_cast<QStandardItemModel *>(view->model()))
                for (int c = 0; c < model->columnCount(); ++c)
                    if (QStandardItem *header = model->horizontalHeaderItem(c))
                        header->setText(InRunningLanguage(earlier, header->text(), w));
        }
        // The tabs of a tab widget and those of a tab bar a page shows on its own.
        if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                tabs->setTabText(i, InRunningLanguage(earlier, tabs->tabText(i), w));
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // The choices keep their places and the current one stays chosen; only an item whose text changes is
            // set, so a list of names or numbers stays untouched.
            for (int i = 0; i < combo->count(); ++i) {
                const QString text = combo->itemText(i);
                const QString now = earlier->ItemInRunningLanguage(text, w);
                if (!now.isEmpty() && now != text)
                    combo->setItemText(i, now);
            }
        }
        if (!w->toolTip().isEmpty())
            w->setToolTip(InRunningLanguage(earlier, w->toolTip(), w));
        if (w->isWindow())
            w->setWindowTitle(InRunningLanguage(earlier, w->windowTitle(), w));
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
    // A text that the new language makes longer takes the room beside it.
    for (QWidget *top : QApplication::topLevelWidgets())
        framework::WidenCutTexts(top);
    RetranslateUi();
    app.SetConfigurationFileName();
    UpdateCommandStates();
}
