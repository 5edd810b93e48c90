#pragma once
// The engineering value dialog's tests share one small signal database, bound to channels 1 and 8:
//   1A0 "ENG": SPD UNM 8 bits (0.5, 10, "km/h") at byte 0, BIT a bit-mapped signal at byte 1, GEAR ENM 4 bits
//              at byte 2 with "0 - A", "10 - B", "1 - C", 2.9 "D" and -1 "Off";
//   2B0 "EMB": embedded identifiers 1 (TMP SNM default 3 at byte 1, TMN SNM default -5 at byte 2, both 8 bits,
//              resolution 1, offset 0) and 2 (FLT SFP at byte 1 with unit "V", TXT ASC 16 bits at byte 5, NUM BCD
//              8 bits at byte 7);
//   3C0 "XFR": the signals of 1A0;   4D0 "NIL": a frame whose map places no signal;
//   5E0 "SW":  SWT BLN 1 bit at byte 3 with "1 - On", "0 - Off", "1 - Active".
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/TriggerRecord.h"
#include "filters/ui/TrigEnggVal.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace engval_test {

inline TriggerRecord &Rec(int i)
{
    return COzmGlobalsMgr::GetInstance()->m_aTriggers[i];
}

inline void BuildFixture(const QString &path, const QStringList &without = {})
{
    testing_support::SignalDatabaseBuilder db(path, without);
    db.Rows("CommandId", "MsgId ProtocolId Acronym EmbeddedIDFlag PrmMapID",
            {{0x1A0, 1, "ENG", 0, 1},
             {0x2B0, 1, "EMB", 1, 0},
             {0x3C0, 1, "XFR", 0, 1},
             {0x4D0, 1, "NIL", 0, 9},
             {0x5E0, 1, "SW", 0, 4}});
    db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{0x2B0, 1, 1, 2}, {0x2B0, 1, 2, 3}});
    db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
            {{1, 0, 0, 1},
             {1, 1, 0, 2},
             {1, 2, 0, 3},
             {2, 1, 0, 4},
             {2, 2, 0, 5},
             {3, 1, 0, 6},
             {3, 5, 0, 7},
             {3, 7, 0, 8},
             {4, 3, 0, 9}});
    if (!without.contains(QStringLiteral("Parameters")))
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId",
                {{1, "Speed", "SPD", 8, 8},
                 {2, "Bits", "BIT", 8, 5},
                 {3, "Gear", "GEAR", 4, 6},
                 {4, "Temperature", "TMP", 8, 3},
                 {5, "Cold", "TMN", 8, 3},
                 {6, "Voltage", "FLT", 32, 4},
                 {7, "Text", "TXT", 16, 2},
                 {8, "Number", "NUM", 8, 7},
                 {9, "Switch", "SWT", 1, 9}});
    db.Rows("TypeScaled", "ParamId Resolution Offset LowerLimit UpperLimit UnitId DefaultValue",
            {{1, 0.5, 10.0, 10.0, 137.5, 1, 0.0},
             {4, 1.0, 0.0, -128.0, 127.0, 0, 3.0},
             {5, 1.0, 0.0, -128.0, 127.0, 0, -5.0}});
    db.Rows("TypeSFP", "ParamId UnitId", {{6, 2}});
    db.Rows("TypeStateEncoded", "ParamID InterpListId", {{3, 1}, {9, 2}});
    db.Rows("Interpretations", "InterpListId Value Interpretation",
            {{1, 0.0, "A"},
             {1, 10.0, "B"},
             {1, 1.0, "C"},
             {1, 2.9, "D"},
             {1, -1.0, "Off"},
             {1, 4294967296.0, "Past"}, // beyond the 32-bit field: not offered
             {1, 4294967295.0, "All"},
             {1, -2147483649.0, "Under"}, // beyond it the other way
             {2, 1.0, "On"},
             {2, 0.0, "Off"},
             {2, 1.0, "Active"}});
    db.Rows("Units", "UnitID UnitDescript", {{1, "km/h"}, {2, "V"}});
}

class TrigEnggValFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        CTavorlinApp &app = TheApp();
        app.m_nChannelCount = 12;
        app.m_nChannelMask = 0;
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1, 2, 10, QLatin1Char('0'));
            app.m_astrCardTypeName[c] = QStringLiteral("VX-CAN-82527");
        }
        Enable({1, 2, 8});
        for (int i = 0; i < 10; ++i)
            Rec(i) = TriggerRecord();
        m_path = m_dir.filePath(QStringLiteral("signals.db"));
        BuildFixture(m_path, Without());
        Bind(1);
        Bind(8);
        app.m_anDbByteOrder[0] = 2;
        app.m_anDbByteOrder[7] = 3;
    }
    virtual QStringList Without() const { return {}; }
    static void Enable(std::initializer_list<int> channels)
    {
        for (int c : channels)
            TheApp().m_nChannelMask |= 1u << (c - 1);
    }
    void Bind(int channel)
    {
        CDbMgr *db = CDbMgr::GetInstance();
        db->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(db->m_astrDsnNames[channel - 1], m_path);
        db->m_astrDbFileNames[channel - 1] = m_path;
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[channel - 1] = 1;
    }
    // An engineering-value trigger on channel 1, CAN - STD, taken from the database.
    static TriggerRecord &DbTrigger(int index, uint32_t frame, const char *acronym, int startByte, int dataType,
                                    float value)
    {
        TriggerRecord &r = Rec(index);
        std::strcpy(r.TriggerName, "Stored");
        r.TriggerType = 1;
        r.EngVal.ChannelId = 1;
        r.EngVal.ProtocolId = 1;
        r.EngVal.FrameId = frame;
        r.EngVal.EngValTrigger_DatabaseUsed = 1;
        std::strcpy(r.EngVal.SignalAcronym, acronym);
        r.EngVal.StartByte = uint8_t(startByte);
        r.EngVal.DataType = uint8_t(dataType);
        r.EngVal.TriggerSingleValue = value;
        return r;
    }
    static void Choose(QComboBox *box, const QString &text)
    {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    static QStringList Items(const QComboBox *box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    static void SetChecked(QCheckBox *box, bool on)
    {
        if (box->isChecked() != on)
            box->click();
    }

    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace engval_test
