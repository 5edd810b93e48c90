// The Vector database signal wizard on hand-made models: opening, the identifier type per import kind, the
// repetition-rate check forward and its absence backward, the data-type check, stored codes, the unit rule, the
// eight decimals, acronyms on opening, duplicates at Finish, termination, and lists longer or shorter than the
// frame count.
#include "database/ui/VectorDbDlg.h"
#include "app/TavorlinApp.h"
#include "database/import/DbcImporter.h"
#include "database/import/ImportModel.h"
#include "database/import/VectorTxtImporter.h"
#include "database/ui/DatabaseWindowsUi.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"

#include "TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using platform::ResString;
using testing_support::Messages;

namespace {

// The wizard works directly on the frame and signal lists of m_model: it takes the model by
// reference, writes pages back into the nodes and can free them. The tests therefore build a small
// list, drive the dialog by its handlers or by clicks, and then look at both the widgets and the
// nodes.
class VectorDbDlgTest : public ::testing::Test {
protected:
    // The import kind, the byte order and the cancel flag are globals the wizard reads or sets, so
    // each test starts from a text import, Intel order and no cancellation.
    void SetUp() override
    {
        COzmGlobalsMgr::GetInstance()->m_bVectorImportIsDbc = 0;
        g_strDbByteOrder = QStringLiteral("Intel");
        TheApp().m_bCancelRequested = 0;
        Messages().Clear();
    }
    // Dialogs are locals of the test bodies and are gone by now, so none still refers to the nodes
    // freed here.
    void TearDown() override
    {
        m_model.FreeLists();
        g_strDbByteOrder.clear();
    }

    // Appends a frame of 8 bytes with a rate of 100. pFrameTail is deliberately no help here: the
    // tests read it as the wizard's current place in the list, so the end is found by walking from
    // the head.
    VectorFrameNode *AddFrame(uint32_t id, const char *name, uint32_t idType = kIdTypeStandard)
    {
        auto *f = new VectorFrameNode;
        f->uiFrameId = id;
        f->szFrameName = QString::fromUtf8(name);
        f->szAcronym = QString::fromUtf8(name);
        f->uiIdType = idType;
        f->iByteCount = 8;
        f->uiRepetitionRate = 100;
        // Walking over the address of the link needs no special case for an empty list: link then
        // still points at pFrameHead, the new node becomes the head and its pPrev stays null.
        VectorFrameNode **link = &m_model.pFrameHead;
        VectorFrameNode *prev = nullptr;
        while (*link) {
            prev = *link;
            link = &(*link)->pNext;
        }
        f->pPrev = prev;
        *link = f;
        // Tests that rebuild the model in a loop set the count back to 0 themselves, or it would
        // go on growing from case to case.
        ++m_model.iFrameCount;
        return f;
    }
    // An unsigned signal with scaling; unit and value table as asked.
    static VectorSignalNode *AddSignal(VectorFrameNode *frame, const char *name, int length, const char *unit = "",
                                       int32_t code = kTypeUnm, bool values = false)
    {
        auto *s = new VectorSignalNode;
        s->szSignalName = QString::fromUtf8(name);
        s->szAcronym = QString::fromUtf8(name);
        s->iLength = length;
        s->iStartBit = 0;
        s->szUnit = QString::fromUtf8(unit);
        s->iDataType = code;
        // With limits of 0 and 100 the proposed default value is the middle, 50.
        s->dFactor = 0.5;
        s->dOffset = 0;
        s->dMinimum = 0;
        s->dMaximum = 100;
        s->szComment = QStringLiteral("c ") + QString::fromUtf8(name);
        if (values) {
            s->pValues = new ValueTextNode;
            s->pValues->lValue = 1;
            s->pValues->strText = QStringLiteral("on");
        }
        // Signals are added at the end, because their position in the frame gives the number in
        // their acronym: the first gets 01, the second 02.
        VectorSignalNode **link = &frame->pSignals;
        while (*link)
            link = &(*link)->pNext;
        *link = s;
        return s;
    }
    // The types offered depend on the signal shown, so this reads the list as it stands for the
    // current page.
    static QStringList Types(const CVectorDbDlg &dlg)
    {
        QStringList out;
        for (int i = 0; i < dlg.DataTypeList()->count(); ++i)
            out << dlg.DataTypeList()->itemText(i);
        return out;
    }
    // The handler is called by hand after the index is set, so the change is treated as a user's
    // choice whatever signal the combo box sends for a change made by code.
    static void Pick(CVectorDbDlg &dlg, const QString &type)
    {
        const int at = dlg.DataTypeList()->findText(type);
        ASSERT_GE(at, 0) << qPrintable(type);
        dlg.DataTypeList()->setCurrentIndex(at);
        dlg.OnSelchangeDataType();
    }
    // Typed key by key rather than set, so the input limits of the field apply as they do for a
    // user. The old text is cleared first, or the digits would be appended to it.
    static void SetRate(CVectorDbDlg &dlg, const QString &text)
    {
        dlg.RepetitionRateEdit()->clear();
        QTest::keyClicks(dlg.RepetitionRateEdit(), text);
    }
    // Counts the nodes really linked. iFrameCount cannot serve for this, since it keeps its value
    // when Finish removes duplicates.
    int Frames() const
    {
        int n = 0;
        for (const VectorFrameNode *f = m_model.pFrameHead; f; f = f->pNext)
            ++n;
        return n;
    }

    // Holds the frames for the whole test; the wizard changes these same nodes.
    CVectorTxtImporter m_model;
};

// The dialog has decided in its constructor that there is nothing to show. DoModal must then
// return by itself: if it entered the event loop, nobody would be there to close it and the test
// would hang.
TEST_F(VectorDbDlgTest, AnEmptyModelClosesAtOnceWithOk)
{
    CVectorDbDlg dlg(m_model);
    EXPECT_TRUE(dlg.ClosedAtOnce());
    EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
    EXPECT_TRUE(dlg.FrameIdEdit()->text().isEmpty());
}

TEST_F(VectorDbDlgTest, TheProgramsDialogsRunThisWizard)
{
    // The installed dialogs run the wizard; over an empty model it ends with OK without showing.
    IDatabaseDialogs *previous = CTavorlinAppDatabase::DatabaseDialogs();
    // Installing replaces a global pointer. The new one is fetched and the previous one put back
    // before the first assertion, so leaving the test early cannot leave the wrong dialogs
    // installed.
    InstallDatabaseWindows();
    IDatabaseDialogs *windows = CTavorlinAppDatabase::DatabaseDialogs();
    CTavorlinAppDatabase::SetDatabaseDialogs(previous);
    ASSERT_NE(windows, nullptr);
    EXPECT_TRUE(windows->RunVectorWizard(m_model));
}

TEST_F(VectorDbDlgTest, TheProgramsDialogsRunTheWizardOverTheFramesOfADbcParse)
{
    // The frames belong to the DBC parser; a confirmed termination frees them and leaves neither list on them.
    VectorFrameNode *f = AddFrame(0x100, "A");
    AddSignal(f, "S", 8, "V");
    CDbcImporter dbc;
    // Two importers now point at the same nodes, so whichever frees them has to clear the other's
    // pointers as well, or they would be freed twice.
    dbc.pFrameHead = m_model.pFrameHead;
    dbc.pFrameTail = m_model.pFrameTail;
    IDatabaseDialogs *previous = CTavorlinAppDatabase::DatabaseDialogs();
    InstallDatabaseWindows();
    IDatabaseDialogs *windows = CTavorlinAppDatabase::DatabaseDialogs();
    CTavorlinAppDatabase::SetDatabaseDialogs(previous);
    ASSERT_NE(windows, nullptr);
    bool seen = false;
    // The call below blocks in a modal loop, so the answer must come from inside it. A timer of 0
    // fires once that loop runs, when the wizard is the active modal widget.
    QTimer::singleShot(0, [&seen] {
        auto *dlg = qobject_cast<CVectorDbDlg *>(QApplication::activeModalWidget());
        if (dlg == nullptr)
            return;
        // Tells a wizard that was really open and rejected from a call that returned false without
        // showing anything.
        seen = true;
        // Queued before reject(), which asks for confirmation straight away.
        Messages().QueueAnswer(platform::AnswerYes);
        dlg->reject();
    });
    EXPECT_FALSE(windows->RunDbcWizard(m_model, dbc));
    EXPECT_TRUE(seen);
    EXPECT_EQ(m_model.pFrameHead, nullptr);
    EXPECT_EQ(dbc.pFrameHead, nullptr);
    EXPECT_EQ(dbc.pFrameTail, nullptr);
    // Termination raises the global cancel flag; it is lowered for tests outside this fixture,
    // whose setup may not do so.
    TheApp().m_bCancelRequested = 0;
}

// With a single frame the first page is also the last, so the Next button carries the label of
// Finish from the start.
TEST_F(VectorDbDlgTest, OneFrameOpensOnFinishWithBackDisabled)
{
    VectorFrameNode *f = AddFrame(0x123, "Engine Speed Data");
    f->szComment = QStringLiteral("hot");
    AddSignal(f, "Engine Speed", 16, "rpm");
    g_strDbByteOrder = QStringLiteral("Motorola");
    CVectorDbDlg dlg(m_model);
    EXPECT_EQ(dlg.NextButton()->text(), ResString(63892));
    EXPECT_FALSE(dlg.BackButton()->isEnabled());
    EXPECT_EQ(dlg.StatusLine()->text(), QStringLiteral("Frame   1 of 1"));
    EXPECT_EQ(dlg.FrameIdEdit()->text(), QStringLiteral("123"));
    // Three letters each of Engine and Speed and two of Data, then the ID: eight characters and
    // _123 make twelve.
    EXPECT_EQ(dlg.FrameAcronymEdit()->text(), QStringLiteral("EngSpeDa_123"));
    // The acronym is written into the frame when the page opens, not just shown, so it is in the
    // model even if the page is left without a change.
    EXPECT_EQ(f->szAcronym.Text(), QStringLiteral("EngSpeDa_123"));
    EXPECT_EQ(dlg.RepetitionRateEdit()->text(), QStringLiteral("100"));
    EXPECT_EQ(dlg.FrameCommentEdit()->text(), QStringLiteral("hot"));
    EXPECT_EQ(dlg.SignalNameEdit()->text(), QStringLiteral("Engine Speed"));
    // The number is 00 at this point because it is taken from the stored acronym, here the plain
    // name, which holds none. Finish sets the real one.
    EXPECT_EQ(dlg.SignalAcronymEdit()->text(), QStringLiteral("EngSpe_123_00"));
    // Motorola order selects backward. The two buttons just display the order of the file, so
    // neither can be clicked.
    EXPECT_TRUE(dlg.BackwardRadio()->isChecked());
    EXPECT_FALSE(dlg.ForwardRadio()->isChecked());
    EXPECT_FALSE(dlg.BackwardRadio()->isEnabled() || dlg.ForwardRadio()->isEnabled());
    EXPECT_FALSE(dlg.J1939Radio()->isEnabled() || dlg.J1939Radio()->isChecked());
    EXPECT_EQ(dlg.RepetitionRateEdit()->maxLength(), 5);
    EXPECT_EQ(dlg.UnitEdit()->maxLength(), 20);
    EXPECT_EQ(dlg.FrameCommentEdit()->maxLength(), 50);
    EXPECT_EQ(dlg.SignalCommentEdit()->maxLength(), 50);
    // The scaling of the proposal, with the middle of the limits as default.
    EXPECT_EQ(Types(dlg), (QStringList{"UNM", "ASC", "BMP", "ENM", "BCD"}));
    EXPECT_EQ(dlg.UpperLimitEdit()->text(), QStringLiteral("100.00000000"));
    // The middle of 0 and 100, shown with eight decimals like the limits.
    EXPECT_EQ(dlg.DefaultValueEdit()->text(), QStringLiteral("50.00000000"));
    EXPECT_EQ(dlg.SignedEdit()->text(), QStringLiteral("No"));
    // On the last frame this is Finish: it stores the page and closes the wizard with OK.
    dlg.OnNext();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(g_strDbByteOrder, QStringLiteral("Motorola"));
    // Finish numbers the signal from 1, once: the opening's number is replaced, not followed by a second pair.
    EXPECT_EQ(f->pSignals->szAcronym.Text(), QStringLiteral("EngSpe_123_01"));
}

// Each signal field sits right of its own label, so the page shows every field under the name it has.
TEST_F(VectorDbDlgTest, EverySignalFieldSitsBesideItsLabel)
{
    AddSignal(AddFrame(0x123, "Engine Speed Data"), "Engine Speed", 16, "rpm");
    CVectorDbDlg dlg(m_model);
    const std::pair<QWidget *, const char *> fields[] = {
        {dlg.SignalNameEdit(), "name"},       {dlg.SignalAcronymEdit(), "acronym"}, {dlg.StartBitEdit(), "start"},
        {dlg.LengthEdit(), "length"},         {dlg.DataTypeList(), "type"},         {dlg.UnitEdit(), "unit"},
        {dlg.OffsetEdit(), "offset"},         {dlg.ResolutionEdit(), "resolution"}, {dlg.UpperLimitEdit(), "upper"},
        {dlg.LowerLimitEdit(), "lower"},      {dlg.DefaultValueEdit(), "default"},  {dlg.SignedEdit(), "signed"},
        {dlg.SignalCommentEdit(), "comment"},
    };
    // Named here only to tell the fields apart in the comparison.
    for (const auto &[widget, name] : fields)
        widget->setObjectName(QString::fromLatin1(name));
    // The labels and edits of a signal share one grid, reached through the parent of any of its
    // fields.
    auto *grid = qobject_cast<QGridLayout *>(dlg.SignalNameEdit()->parentWidget()->layout());
    ASSERT_NE(grid, nullptr);
    QStringList besides;
    for (int i = 0; i < grid->count(); ++i) {
        // The grid holds labels and fields alike; whatever is not a label is skipped, so each pair
        // is collected once, from its label.
        auto *label = qobject_cast<QLabel *>(grid->itemAt(i)->widget());
        if (label == nullptr)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        // The cell to the right of the label. If it is empty the pair ends after the equals sign,
        // so a missing field shows up in the comparison instead of crashing it.
        const QLayoutItem *field = grid->itemAtPosition(row, column + 1);
        besides << label->text() + QStringLiteral(" = ") +
                       (field != nullptr && field->widget() != nullptr ? field->widget()->objectName() : QString());
    }
    // Items come in the order they were added to the layout, so a new field has to be entered here
    // at the matching place.
    EXPECT_EQ(besides, (QStringList{"Signal Name = name", "Signal Acronym = acronym", "Start Bit = start",
                                    "Signal Length = length", "Data Type = type", "Unit = unit", "Offset = offset",
                                    "Resolution = resolution", "Upper Limit = upper", "Lower Limit = lower",
                                    "Default Value = default", "Signed = signed", "Comment = comment"}));
}

// The frame without signals stands in the middle, so the page is entered from a filled one and
// left forward again. Fields of the previous signal must not stay visible on it.
TEST_F(VectorDbDlgTest, AFrameWithoutSignalsShowsEmptyDisabledFieldsAndPassesTheCheck)
{
    VectorFrameNode *first = AddFrame(0x100, "First");
    AddSignal(first, "A", 8, "V");
    VectorFrameNode *empty = AddFrame(0x200, "Empty");
    AddFrame(0x300, "Last");
    CVectorDbDlg dlg(m_model);
    dlg.OnNext();
    ASSERT_EQ(dlg.FrameNumber(), 2);
    // With no signal there is no type to choose from, so the list is emptied as well as disabled.
    EXPECT_EQ(dlg.SignalList()->count(), 0);
    EXPECT_FALSE(dlg.DataTypeList()->isEnabled());
    EXPECT_EQ(dlg.DataTypeList()->count(), 0);
    EXPECT_FALSE(dlg.UnitEdit()->isEnabled() || dlg.SignalCommentEdit()->isEnabled() ||
                 dlg.SignalAcronymEdit()->isEnabled());
    for (QLineEdit *e : {dlg.SignalNameEdit(), dlg.SignalAcronymEdit(), dlg.UpperLimitEdit(), dlg.UnitEdit(),
                         dlg.SignedEdit(), dlg.LengthEdit()})
        EXPECT_TRUE(e->text().isEmpty());
    EXPECT_TRUE(dlg.BackButton()->isEnabled());
    EXPECT_EQ(dlg.NextButton()->text(), ResString(63898));
    // The data-type and unit checks go over signals, and this frame has none, so Next passes on
    // the rate of 100 alone.
    dlg.OnNext();
    EXPECT_EQ(dlg.FrameNumber(), 3);
    EXPECT_EQ(Messages().Count(), 0);
    // The acronym of the frame is still built: all five letters fit in front of _200.
    EXPECT_EQ(empty->szAcronym.Text(), QStringLiteral("Empty_200"));
    EXPECT_EQ(dlg.NextButton()->text(), ResString(63892));
}

// 0x7FF is the highest identifier of 11 bits, so from 0x800 on just the extended type is possible.
// The frames start with no type and with the wrong one, and the wizard corrects both.
TEST_F(VectorDbDlgTest, TextImportSwitchesBelow0x800AndKeepsExtendedAbove)
{
    VectorFrameNode *low = AddFrame(0x7FF, "Low", 0);
    AddSignal(low, "S", 8, "V");
    VectorFrameNode *high = AddFrame(0x800, "High", kIdTypeStandard);
    AddSignal(high, "T", 8, "V");
    CVectorDbDlg dlg(m_model);
    // The missing type is filled in on opening, before any button is pressed.
    EXPECT_EQ(low->uiIdType, uint32_t(kIdTypeStandard));
    EXPECT_TRUE(dlg.StdRadio()->isChecked() && dlg.StdRadio()->isEnabled() && dlg.ExtRadio()->isEnabled());
    dlg.ExtRadio()->click();
    // The click writes into the frame at once, without waiting for Next.
    EXPECT_EQ(low->uiIdType, uint32_t(kIdTypeExtended));
    EXPECT_FALSE(dlg.StdRadio()->isChecked());
    // An extended identifier takes eight hex digits. With the underscore that is nine characters,
    // which leaves three of the twelve for the name.
    EXPECT_EQ(low->szAcronym.Text(), QStringLiteral("Low_000007FF"));
    // The signal's acronym contains the identifier too and follows the switch; its number is now
    // its position, 01.
    EXPECT_EQ(dlg.SignalAcronymEdit()->text(), QStringLiteral("S_000007FF_01"));
    dlg.StdRadio()->click();
    EXPECT_EQ(low->uiIdType, uint32_t(kIdTypeStandard));
    // The old suffix is replaced, not extended, so switching there and back leads to the short
    // form again.
    EXPECT_EQ(low->szAcronym.Text(), QStringLiteral("Low_7FF"));
    dlg.OnNext();
    // The type stored as standard is overruled when the page opens, because 0x800 does not fit it.
    EXPECT_EQ(high->uiIdType, uint32_t(kIdTypeExtended));
    EXPECT_TRUE(dlg.ExtRadio()->isChecked());
    EXPECT_FALSE(dlg.StdRadio()->isChecked() || dlg.StdRadio()->isEnabled());
    // High loses its last letter: Hig and the nine characters of the suffix make twelve.
    EXPECT_EQ(high->szAcronym.Text(), QStringLiteral("Hig_00000800"));
}

// In a DBC import the type comes from the file, so the user cannot change it: on a standard page
// both buttons are disabled, on an extended one just the checked button is enabled.
TEST_F(VectorDbDlgTest, DbcImportKeepsTheFilesType)
{
    COzmGlobalsMgr::GetInstance()->m_bVectorImportIsDbc = 1;
    AddFrame(0x10, "Std", kIdTypeStandard);
    VectorFrameNode *ext = AddFrame(0x18FF0000, "Ext", kIdTypeExtended);
    CVectorDbDlg dlg(m_model);
    EXPECT_TRUE(dlg.StdRadio()->isChecked());
    EXPECT_FALSE(dlg.StdRadio()->isEnabled() || dlg.ExtRadio()->isEnabled());
    dlg.OnNext();
    EXPECT_TRUE(dlg.ExtRadio()->isChecked() && dlg.ExtRadio()->isEnabled());
    EXPECT_FALSE(dlg.StdRadio()->isEnabled());
    EXPECT_EQ(ext->uiIdType, uint32_t(kIdTypeExtended));
}

TEST_F(VectorDbDlgTest, TheRepetitionRateIsCheckedOnlyForward)
{
    struct Case {
        const char *text;
        unsigned message; // 0: accepted
    };
    // 30000 is the highest rate accepted. An empty field, a number above the limit and a text that
    // is not all digits have their own messages; -5 falls under the last because of its sign, not
    // its value.
    const Case cases[] = {{"30000", 0}, {"30001", 63894}, {"", 63893}, {"12a", 63895}, {"-5", 63895}, {"1 2", 63895}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The nodes are rebuilt for each case, since an accepted rate is written into the first
        // frame and would spoil the next comparison with 100.
        m_model.FreeLists();
        m_model.iFrameCount = 0;
        Messages().Clear();
        AddFrame(0x100, "A");
        AddFrame(0x200, "B");
        CVectorDbDlg dlg(m_model);
        SetRate(dlg, QString::fromLatin1(c.text));
        dlg.OnNext();
        if (c.message == 0) {
            EXPECT_EQ(Messages().Count(), 0);
            EXPECT_EQ(dlg.FrameNumber(), 2);
            // The rate reaches the frame as the page is left forward.
            EXPECT_EQ(m_model.pFrameHead->uiRepetitionRate, 30000u);
        } else {
            EXPECT_EQ(Messages().Ids(), (QList<unsigned>{c.message}));
            EXPECT_EQ(dlg.FrameNumber(), 1);
            // pFrameTail is the wizard's current frame. The list has two, so being equal to the
            // head means that it has not moved on.
            EXPECT_EQ(m_model.pFrameTail, m_model.pFrameHead);
            // A refused text leaves the rate AddFrame gave the node.
            EXPECT_EQ(m_model.pFrameHead->uiRepetitionRate, 100u);
        }
    }
}

// Going back must not trap the user on a page with an incomplete entry, so no message appears and
// whatever number the text begins with is kept: 12a stores 12.
TEST_F(VectorDbDlgTest, BackStoresTheLeadingNumberWithoutACheck)
{
    AddFrame(0x100, "A");
    VectorFrameNode *b = AddFrame(0x200, "B");
    AddFrame(0x300, "C");
    CVectorDbDlg dlg(m_model);
    dlg.OnNext();
    SetRate(dlg, QStringLiteral("12a"));
    dlg.OnBack();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(dlg.FrameNumber(), 1);
    EXPECT_EQ(b->uiRepetitionRate, 12u);
    EXPECT_FALSE(dlg.BackButton()->isEnabled());
    EXPECT_EQ(dlg.NextButton()->text(), ResString(63898));
    dlg.OnNext();
    // The page is filled from the node again, so the stored 12 appears and not the text that was
    // typed. It passes the forward check that follows.
    EXPECT_EQ(dlg.RepetitionRateEdit()->text(), QStringLiteral("12"));
    dlg.OnNext();
    EXPECT_EQ(dlg.FrameNumber(), 3);
    EXPECT_EQ(Messages().Count(), 0);
    // Back from the last frame brings the Next label back; an empty text stores 0.
    SetRate(dlg, QString());
    dlg.OnBack();
    // The third frame, which was the page left backward with an empty field.
    EXPECT_EQ(m_model.pFrameHead->pNext->pNext->uiRepetitionRate, 0u);
    EXPECT_EQ(dlg.NextButton()->text(), ResString(63898));
}

TEST_F(VectorDbDlgTest, NextNeedsADataTypeForEverySignalUntilItWasShown)
{
    VectorFrameNode *f = AddFrame(0x100, "A");
    AddSignal(f, "First", 8, "V");
    // This signal has no type yet, while the one shown on opening has. The check must therefore
    // run over the whole frame and not just over the visible signal.
    VectorSignalNode *untyped = AddSignal(f, "Second", 8, "V", kTypeNone);
    AddFrame(0x200, "B");
    CVectorDbDlg dlg(m_model);
    dlg.OnNext();
    EXPECT_EQ(Messages().Ids(), (QList<unsigned>{63899}));
    EXPECT_EQ(dlg.FrameNumber(), 1);
    // Selecting the row fills the type list with a proposal for this signal. That is enough: the
    // user need not choose anything.
    dlg.SignalList()->setCurrentRow(1);
    EXPECT_EQ(m_model.pCurSignal, untyped);
    EXPECT_EQ(dlg.DataTypeList()->currentText(), QStringLiteral("UNM"));
    // Leaving the page stores the shown type in the node before the check, which is why the same
    // call passes now.
    dlg.OnNext();
    EXPECT_EQ(dlg.FrameNumber(), 2);
    EXPECT_EQ(untyped->iDataType, kTypeUnm);
}

// On opening, the first signal shows the proposal even though ENM is stored for it; signals
// selected later show their stored type.
TEST_F(VectorDbDlgTest, StoredCodesAreShownExceptForTheFirstSignalOnOpening)
{
    VectorFrameNode *f = AddFrame(0x100, "A");
    VectorSignalNode *first = AddSignal(f, "First", 8, "V", kTypeEnm);
    VectorSignalNode *second = AddSignal(f, "Second", 8, "V", kTypeEnm);
    // 10 is a code the list has no text for, so it stands for any stored type that cannot be
    // shown.
    VectorSignalNode *ten = AddSignal(f, "Ten", 8, "V", 10);
    CVectorDbDlg dlg(m_model);
    EXPECT_EQ(dlg.DataTypeList()->currentText(), QStringLiteral("UNM"));
    dlg.SignalList()->setCurrentRow(1);
    EXPECT_EQ(first->iDataType, kTypeUnm); // the type the list showed when it was left
    EXPECT_EQ(dlg.DataTypeList()->currentText(), QStringLiteral("ENM"));
    // An ENM signal has no unit, so the V of the node is neither shown nor open to change.
    EXPECT_TRUE(dlg.UnitEdit()->text().isEmpty());
    EXPECT_FALSE(dlg.UnitEdit()->isEnabled());
    dlg.SignalList()->setCurrentRow(2);
    EXPECT_EQ(second->iDataType, kTypeEnm);
    // A code without text keeps the proposal, and leaving the page stores the proposal's code.
    EXPECT_EQ(dlg.DataTypeList()->currentText(), QStringLiteral("UNM"));
    dlg.SignalList()->setCurrentRow(0);
    EXPECT_EQ(ten->iDataType, kTypeUnm);
}

TEST_F(VectorDbDlgTest, LeavingANumericSignalNeedsAUnit)
{
    VectorFrameNode *f = AddFrame(0x100, "A");
    VectorSignalNode *first = AddSignal(f, "First", 8, "", kTypeEnm);
    AddSignal(f, "Second", 8, "V");
    CVectorDbDlg dlg(m_model);
    // Without a unit the proposal is ASC rather than UNM, so the numeric type has to be picked by
    // hand before the unit rule applies.
    EXPECT_EQ(dlg.DataTypeList()->currentText(), QStringLiteral("ASC"));
    Pick(dlg, QStringLiteral("UNM"));
    EXPECT_TRUE(dlg.UnitEdit()->isEnabled());
    dlg.SignalList()->setCurrentRow(1);
    // The list had already moved to the second row when the check failed, so the wizard must put
    // the selection back to row 0 and keep the page and the current signal as they were.
    EXPECT_EQ(Messages().Ids(), (QList<unsigned>{63897}));
    EXPECT_EQ(m_model.pCurSignal, first);
    EXPECT_EQ(dlg.SignalList()->currentRow(), 0);
    EXPECT_EQ(dlg.SignalNameEdit()->text(), QStringLiteral("First"));
    QTest::keyClicks(dlg.UnitEdit(), QStringLiteral("  km/h "));
    dlg.SignalList()->setCurrentRow(1);
    // Still the one message of the first attempt, so the second was accepted without another.
    EXPECT_EQ(Messages().Count(), 1);
    // Blanks around the typed unit are trimmed before it is stored.
    EXPECT_EQ(first->szUnit.Text(), QStringLiteral("km/h"));
    EXPECT_EQ(first->iDataType, kTypeUnm);
    EXPECT_EQ(dlg.SignalNameEdit()->text(), QStringLiteral("Second"));
    // Choosing ENM after UNM empties the scaling and the unit; UNM again shows the stored limits.
    Pick(dlg, QStringLiteral("ENM"));
    EXPECT_TRUE(dlg.UpperLimitEdit()->text().isEmpty());
    EXPECT_FALSE(dlg.UnitEdit()->isEnabled());
    Pick(dlg, QStringLiteral("UNM"));
    // The fields were emptied by ENM, so these values must come from the node again; emptying the
    // page must not have touched the model.
    EXPECT_EQ(dlg.UpperLimitEdit()->text(), QStringLiteral("100.00000000"));
    EXPECT_EQ(dlg.UnitEdit()->text(), QStringLiteral("V"));
}

// Next writes the page into the model: the frame's rate and comment, the signal's comment, unit and each scaling
// field from its own edit.
TEST_F(VectorDbDlgTest, NextStoresEveryFieldOfThePage)
{
    VectorFrameNode *f = AddFrame(0x100, "A");
    VectorSignalNode *s = AddSignal(f, "Volt", 12, "V");
    // Four different values, so two fields swapped on the way to the page or back would show in
    // the comparison.
    s->dFactor = 0.5;
    s->dOffset = 2;
    s->dMinimum = 3;
    s->dMaximum = 40;
    AddFrame(0x200, "B");
    CVectorDbDlg dlg(m_model);
    ASSERT_EQ(dlg.DataTypeList()->currentText(), QStringLiteral("UNM"));
    SetRate(dlg, QStringLiteral("250"));
    dlg.FrameCommentEdit()->setText(QStringLiteral("frame note"));
    dlg.SignalCommentEdit()->setText(QStringLiteral("signal note"));
    // The blanks are typed on purpose: the unit is stored as mV.
    dlg.UnitEdit()->setText(QStringLiteral(" mV "));
    dlg.OnNext();
    ASSERT_EQ(dlg.FrameNumber(), 2);
    EXPECT_EQ(f->uiRepetitionRate, 250u);
    EXPECT_EQ(f->szComment.Text(), QStringLiteral("frame note"));
    EXPECT_EQ(s->szComment.Text(), QStringLiteral("signal note"));
    EXPECT_EQ(s->szUnit.Text(), QStringLiteral("mV"));
    EXPECT_EQ(s->iDataType, kTypeUnm);
    EXPECT_DOUBLE_EQ(s->dFactor, 0.5);
    EXPECT_DOUBLE_EQ(s->dOffset, 2.0);
    EXPECT_DOUBLE_EQ(s->dMinimum, 3.0);
    EXPECT_DOUBLE_EQ(s->dMaximum, 40.0);
    // Not set by this test: it is the middle of the limits, (3 + 40) / 2, stored from the field
    // that proposed it.
    EXPECT_DOUBLE_EQ(s->dDefaultValue, 21.5);
}

// A floating signal needs its unit as a scaled one does; its scaling fields are not read.
TEST_F(VectorDbDlgTest, LeavingAFloatingSignalNeedsAUnit)
{
    VectorFrameNode *f = AddFrame(0x100, "A");
    // A signed signal of 32 bits, so that the floating type SFP is in the list and can be picked.
    VectorSignalNode *real = AddSignal(f, "Real", 32, "");
    real->bSigned = 1;
    // Differs from what an unread or empty field would give, so an overwritten offset would be
    // noticed at the end.
    real->dOffset = 6;
    AddSignal(f, "Other", 8, "V");
    CVectorDbDlg dlg(m_model);
    Pick(dlg, QStringLiteral("SFP"));
    EXPECT_TRUE(dlg.UnitEdit()->isEnabled());
    dlg.SignalList()->setCurrentRow(1);
    // The same refusal as for a scaled signal, and the current signal stays where it was.
    EXPECT_EQ(Messages().Ids(), (QList<unsigned>{63897}));
    EXPECT_EQ(m_model.pCurSignal, real);
    dlg.UnitEdit()->setText(QStringLiteral(" bar "));
    dlg.SignalList()->setCurrentRow(1);
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(m_model.pCurSignal, real->pNext);
    // The code stored for SFP.
    EXPECT_EQ(real->iDataType, 4);
    EXPECT_EQ(real->szUnit.Text(), QStringLiteral("bar"));
    EXPECT_DOUBLE_EQ(real->dOffset, 6.0);
}

// The fields show eight decimals and the model is filled from the fields, so a finer value is
// rounded merely by leaving the page: 0.123456789 becomes 0.12345679.
TEST_F(VectorDbDlgTest, ScalingIsStoredWithTheEightDecimalsShown)
{
    VectorFrameNode *f = AddFrame(0x100, "A");
    VectorSignalNode *s = AddSignal(f, "S", 12, "V");
    s->dFactor = 0.123456789;
    s->dMaximum = 1.0;
    s->dMinimum = 0.0;
    // A default of 7 lies outside the limits of 0 and 1; the page proposes their middle instead,
    // and 0.5 is what gets stored.
    s->dDefaultValue = 7;
    CVectorDbDlg dlg(m_model);
    EXPECT_EQ(dlg.ResolutionEdit()->text(), QStringLiteral("0.12345679"));
    dlg.OnNext();
    // The model has one frame, so the single OnNext was already Finish.
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(s->dFactor, 0.12345679);
    EXPECT_DOUBLE_EQ(s->dDefaultValue, 0.5);
    EXPECT_DOUBLE_EQ(s->dMaximum, 1.0);
}

TEST_F(VectorDbDlgTest, OpeningNumbersComeFromTheStoredAcronym)
{
    struct Case {
        const char *stored;
        const char *shown;
    };
    // The number shown on opening is read from the stored acronym: 00001 gives 1 and so the suffix
    // 01, while Speed holds no number and gives 00.
    const Case cases[] = {{"00001", "00001_123_01"}, {"Speed", "Speed_123_00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        m_model.FreeLists();
        m_model.iFrameCount = 0;
        VectorFrameNode *f = AddFrame(0x123, "A");
        // Overwritten before the dialog is built, because the constructor reads the acronym and
        // replaces it with the full form.
        AddSignal(f, "x", 8, "V")->szAcronym = QString::fromLatin1(c.stored);
        CVectorDbDlg dlg(m_model);
        EXPECT_EQ(dlg.SignalAcronymEdit()->text(), QString::fromLatin1(c.shown));
        // As with the frame, the completed acronym is in the node as soon as the page is open.
        EXPECT_EQ(f->pSignals->szAcronym.Text(), QString::fromLatin1(c.shown));
    }
}

// Frames are duplicates when both identifier and type agree, and the first one stays. Of the three
// standard frames 0x100 two go; the extended frame with the same number is a different one and is
// kept.
TEST_F(VectorDbDlgTest, FinishRemovesDuplicatesEvenWithLongParsedNames)
{
    // A name longer than the read-only field's limit does not keep the wizard open.
    AddFrame(0x100, "A");
    AddFrame(0x100, "A again");
    AddFrame(0x100, "A extended", kIdTypeExtended);
    // The temporary byte array lives until the end of this statement, and AddFrame makes its own
    // strings from it before that.
    AddFrame(0x200, QString(300, QLatin1Char('n')).toLatin1().constData());
    // The duplicate comes last and has a signal, so Finish is pressed on a page whose frame and
    // current signal are about to be freed.
    VectorFrameNode *copy = AddFrame(0x100, "A last");
    AddSignal(copy, "S", 8, "V");
    CVectorDbDlg dlg(m_model);
    // Four steps lead from the first of the five frames to the last; the call after the loop is
    // Finish.
    for (int i = 0; i < 4; ++i)
        dlg.OnNext();
    ASSERT_EQ(dlg.FrameNumber(), 5);
    dlg.OnNext();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Messages().Count(), 0);
    ASSERT_EQ(Frames(), 3);
    EXPECT_EQ(m_model.pFrameHead->szFrameName.Text(), QStringLiteral("A"));
    EXPECT_EQ(m_model.pFrameHead->pNext->szFrameName.Text(), QStringLiteral("A extended"));
    // The copy between the first two remaining frames and the one at the end are gone, and the
    // backward links must join the neighbours just as the forward ones do.
    EXPECT_EQ(m_model.pFrameHead->pNext->pNext->pPrev, m_model.pFrameHead->pNext);
    // The count still says five although three are linked, so code that runs over the frames after
    // Finish has to follow the links.
    EXPECT_EQ(m_model.iFrameCount, 5);
    // No position is left on a freed copy.
    EXPECT_EQ(m_model.pFrameTail, m_model.pFrameHead->pNext->pNext);
    EXPECT_EQ(m_model.pCurSignal, nullptr);
}

TEST_F(VectorDbDlgTest, TerminationNoKeepsEverythingYesFreesTheModel)
{
    VectorFrameNode *f = AddFrame(0x100, "A");
    AddSignal(f, "S", 8, "V");
    AddFrame(0x200, "B");
    CDbcImporter dbc;
    // As after a real DBC import, the parser and the model share one list. The dialog is given the
    // parser so that it can clear this pointer as well.
    dbc.pFrameHead = m_model.pFrameHead;
    CVectorDbDlg dlg(m_model, &dbc);
    dlg.OnNext();
    SetRate(dlg, QStringLiteral("77"));
    Messages().QueueAnswer(platform::AnswerNo);
    // Cancel and Esc, used further down, must both ask the same question.
    dlg.CancelButton()->click();
    EXPECT_EQ(Messages().Texts(), (QStringList{ResString(63778)}));
    EXPECT_EQ(TheApp().m_bCancelRequested.load(), 0u);
    // After No the wizard stays on its page with the typed rate, which has not been stored yet,
    // still in the field.
    EXPECT_EQ(dlg.FrameNumber(), 2);
    EXPECT_EQ(dlg.RepetitionRateEdit()->text(), QStringLiteral("77"));
    EXPECT_NE(m_model.pFrameHead, nullptr);

    Messages().QueueAnswer(platform::AnswerYes);
    dlg.reject(); // Esc
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // The flag tells the rest of the import that the user ended it; the model being empty alone
    // would not say so.
    EXPECT_EQ(TheApp().m_bCancelRequested.load(), 1u);
    EXPECT_EQ(m_model.pFrameHead, nullptr);
    EXPECT_EQ(dbc.pFrameHead, nullptr); // the DBC parser does not free them again
    TheApp().m_bCancelRequested = 0;
}

// Whether a page is the last is decided by the links, not by the count. Otherwise a count of 2
// would offer Finish one frame early and a count of 5 would not offer it at all.
TEST_F(VectorDbDlgTest, FinishComesWithTheLastFrameOfTheListWhateverTheCount)
{
    struct Case {
        const char *what;
        int count;
    };
    const Case cases[] = {{"list longer than the count", 2}, {"list shorter than the count", 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_model.FreeLists();
        COzmGlobalsMgr::GetInstance()->m_bVectorImportIsDbc = 1;
        AddFrame(0x100, "A");
        AddFrame(0x200, "B");
        AddFrame(0x300, "C");
        // Set after the frames are added, because AddFrame counts them too.
        m_model.iFrameCount = c.count;
        CVectorDbDlg dlg(m_model);
        dlg.OnNext();
        // With a count of 2 this is already the last page by number, yet a third frame follows, so
        // the label must still be Next.
        EXPECT_EQ(dlg.NextButton()->text(), ResString(63898));
        dlg.OnNext();
        EXPECT_EQ(dlg.FrameNumber(), 3);
        // The status line shows the count as it stands, so Frame 3 of 2 is expected in the first
        // case.
        EXPECT_EQ(dlg.StatusLine()->text(), QStringLiteral("Frame   3 of %1").arg(c.count));
        EXPECT_EQ(dlg.NextButton()->text(), ResString(63892));
        dlg.OnNext();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // The wizard's position ends on the last frame of the list.
        EXPECT_EQ(m_model.pFrameTail->szFrameName.Text(), QStringLiteral("C"));
    }
}

// A parsed DBC file walked to its end with the buttons, as the user does: every signal leaves the wizard with one
// identifier and number after its name, the shown one of each page (first signal, one picked in the list, the
// page where Finish is pressed) as much as the others.
TEST_F(VectorDbDlgTest, FinishGivesEverySignalItsSuffixOnce)
{
    COzmGlobalsMgr::GetInstance()->m_bVectorImportIsDbc = 1;
    CDbcImporter dbc;
    // The identifiers are decimal in the file and hexadecimal in the acronyms: 256 becomes 100 and
    // 489 becomes 1E9.
    ASSERT_EQ(dbc.ParseBytes("BO_ 256 First: 8 X\n"
                             " SG_ Speed : 0|8@1+ (1,0) [0|255] \"km/h\" X\n"
                             " SG_ Gear : 8|8@1+ (1,0) [0|255] \"x\" X\n"
                             "BO_ 489 Counters: 8 X\n"
                             " SG_ Count4 : 0|8@1+ (1,0) [0|255] \"n\" X\n"
                             " SG_ Count5 : 8|8@1+ (1,0) [0|255] \"n\" X\n"
                             " SG_ Count6 : 16|8@1+ (1,0) [0|255] \"n\" X\n",
                             QStringLiteral("counters.dbc")),
              1);
    // Next refuses a frame that has a signal without a data type, so the types are assigned before
    // the wizard opens.
    dbc.AssignDefaultDataTypes();
    // The model takes the frames over (the test's end frees them there).
    m_model.pFrameHead = dbc.pFrameHead;
    m_model.pFrameTail = dbc.pFrameTail;
    m_model.iFrameCount = dbc.iFrameCount;
    // Ownership passes to m_model. The parser is destroyed at the end of this test, before
    // TearDown frees the nodes, and must not have them any more.
    dbc.pFrameHead = dbc.pFrameTail = nullptr;
    {
        // The inner scope destroys the dialog first, so the acronyms are read from the finished
        // model.
        CVectorDbDlg dlg(m_model);
        dlg.show();
        // Real clicks on a visible dialog, so the wiring of the button is tested along with the
        // handler.
        QTest::mouseClick(dlg.NextButton(), Qt::LeftButton);
        ASSERT_EQ(dlg.FrameNumber(), 2);
        EXPECT_EQ(dlg.NextButton()->text(), ResString(63892));
        EXPECT_EQ(dlg.SignalAcronymEdit()->text(), QStringLiteral("Count4_1E9_01"));
        // A signal picked in the list, and back to the first, before Finish.
        dlg.SignalList()->setCurrentRow(2);
        // The number is the position in the frame, so the third signal gets 03 even though the
        // second was not shown.
        EXPECT_EQ(dlg.SignalAcronymEdit()->text(), QStringLiteral("Count6_1E9_03"));
        // Coming back to a signal whose acronym already has its suffix must not add another one.
        dlg.SignalList()->setCurrentRow(0);
        EXPECT_EQ(dlg.SignalAcronymEdit()->text(), QStringLiteral("Count4_1E9_01"));
        QTest::mouseClick(dlg.NextButton(), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    QStringList acronyms;
    for (const VectorFrameNode *f = m_model.pFrameHead; f; f = f->pNext)
        for (const VectorSignalNode *sig = f->pSignals; sig; sig = sig->pNext)
            acronyms.append(sig->szAcronym.Text());
    // Gear and Count5 were not shown on any page and still have their numbers, so the suffixes
    // cannot depend on a signal having been displayed.
    EXPECT_EQ(acronyms, (QStringList{"Speed_100_01", "Gear_100_02", "Count4_1E9_01", "Count5_1E9_02",
                                     "Count6_1E9_03"}));
}

} // namespace
