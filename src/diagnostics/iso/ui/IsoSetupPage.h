#pragma once
// What every ISO 14229 service's setup page shares: the keyboard hand-over to the setup dialog (Shift+Tab on the
// first control goes to "List of Services", Tab on the last to OK; Enter runs the dialog's OK, Escape does
// nothing), controls placed in dialog units, the common store steps (addressing, tester present) and the
// refusal of a box's text with its message, focus and selection.
#include "diagnostics/ui/DiagSetupPage.h"

#include <QString>

#include <cstdint>

class QAbstractScrollArea;
class QCheckBox;
class QComboBox;
class QLineEdit;
class CIsoDiagService;
class CNotifyEdit;
class CServ3BEdit;

class CIsoSetupPage : public CDiagSetupPage {
    Q_OBJECT
public:
    // The page's size in dialog units (the templates' 228 x 161).
    static constexpr int kWidthDlu = 228;
    static constexpr int kHeightDlu = 161;

    explicit CIsoSetupPage(QWidget *parent = nullptr);

    QWidget *FirstInputControl() const override { return m_pFirst; }
    QWidget *LastInputControl() const override { return m_pLast; }

    // The common store steps: the request records' channel and identifiers and the extended address byte from
    // the diagnostic globals.
    static void StoreAddressing(CIsoDiagService *service);
    // m_bTesterPresent from its box.
    static void StoreTesterPresent(CIsoDiagService *service, const QCheckBox *box);
    // An unticked box turns the global tester-present option off (each page says at which step).
    static void ApplyTesterPresentOption(const QCheckBox *box);

    // The text check on a box: on a refusal "Invalid data entry", the focus to the box and the offending
    // characters selected; false then.
    static bool CheckHexBox(CServ3BEdit *box, int groupWidth = 2);
    // Refuses (message naming the limit, focus to the box) a record that makes the request longer than the
    // device sends in one message; requestLength counts the service byte and every byte before the record.
    static bool CheckRequestLength(QWidget *box, size_t requestLength);

    // The first line of a list that begins with the value in hexadecimal ("%02X"); none selected without one.
    static void SelectLine(QComboBox *list, uint32_t value);
    // The hexadecimal number before the first colon of the selected line; false with no selection or no number.
    static bool SelectedCode(const QComboBox *list, uint32_t *value);
    // A box's text with every line break made CR LF-free: the form a record is kept and saved in.
    static QString BoxText(const CServ3BEdit *box);
    // The most characters a record box takes: a change that makes the text longer is undone.
    static void SetTextLimit(CServ3BEdit *box, int limit);
    // Shows a kept record text in a box (its CR LF line breaks as the box's own).
    static void SetBoxText(CServ3BEdit *box, const QString &text);

protected:
    // The first and last controls of the page: Shift+Tab and Tab on them leave the page.
    void SetInputRange(QWidget *first, QWidget *last);
    // Places a child in dialog units of the page's font.
    void Place(QWidget *w, int x, int y, int cx, int cy);

public:
    // Widens every label, check box and button whose caption is cut (a check box's box and gap take more than
    // the layout's units allow for, another language's word is longer) as far as its caption needs, up to the
    // next control on its right or the page's edge. Runs when the page shows; a label or check box still too
    // narrow then takes a smaller font (framework::WidenCutTexts).
    void FitCaptions();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Controls every page builds the same way.
    QCheckBox *MakeCheck(const QString &caption);
    CNotifyEdit *MakeByteBox(int maxLength);
    CServ3BEdit *MakeRecordBox();

private:
    QWidget *m_pFirst = nullptr;
    QWidget *m_pLast = nullptr;
    int m_nBaseX = 0;
    int m_nBaseY = 0;
};
