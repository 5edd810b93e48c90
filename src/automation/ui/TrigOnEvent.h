#pragma once
// "Trigger On Event": adds or edits the event trigger at one index of the data store's trigger records. The
// events offered are those of the chosen channel's card family; OK writes the record in place, Cancel leaves it.
#include <QDialog>

class QComboBox;
class QLineEdit;
class CNotifyEdit;

class CTrigOnEvent : public QDialog {
    Q_OBJECT
public:
    explicit CTrigOnEvent(QWidget *parent = nullptr);

    int m_nTrigIndex = 0; // the edited record; set before the dialog runs
    QString m_strName;
    QString m_strEventNo;
    QString m_strCardType; // card type name of the selected channel

    int exec() override;

    void OnInitDialog();
    void FillEventList();
    void OnSelchangeChannel();
    void OnSelchangeEvent();
    // Reads the controls; moves the focus to the field that must be filled and returns 0, else 1.
    int ValidateInput();
    void OnOK();
    bool OnHelpInfo();

    QLineEdit *NameEdit() const { return m_pName; }
    QComboBox *EventList() const { return m_pEvents; }
    QComboBox *ChannelList() const { return m_pChannels; }
    QLineEdit *EventNoEdit() const;

    void accept() override { OnOK(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class EventState { Listed, Other, Any };
    int SlotOfSelectedChannel() const;
    int SelectedTable() const;

    QLineEdit *m_pName = nullptr;
    QComboBox *m_pEvents = nullptr;
    QComboBox *m_pChannels = nullptr;
    CNotifyEdit *m_pEventNo = nullptr;
    EventState m_state = EventState::Listed;
};
