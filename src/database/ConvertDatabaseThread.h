#pragma once
// The conversion worker: runs the conversion's two passes (reading the older database, writing one database per
// channel) while the user interface waits in the progress dialog.
#include <QThread>

class ConvertDatabaseThread : public QThread {
public:
    // mode 0 does nothing; any other mode converts.
    explicit ConvertDatabaseThread(int mode);
    bool Succeeded() const { return m_bSucceeded; }

protected:
    void run() override;

private:
    int m_nMode = 0;
    bool m_bSucceeded = false;
};
