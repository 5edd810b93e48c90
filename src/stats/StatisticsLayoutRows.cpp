// The statistics view's columns: one per enabled channel that carries frames, in channel order, with the
// row control ids of each column and the form's size.
#include "app/TavorlinApp.h"
#include "framework/OzmSFPMgr.h"

// Rebuilds the layout from the channel mask and the card names. Columns fill without gaps, so a
// skipped channel leaves no empty one.
void CTavorlinAppCore::LayoutStatisticsRows()
{
    static const uint32_t kRowIds[12][9] = {
        {1118, 1121, 1124, 1127, 1129, 1130, 1135, 1136, 1492}, {1119, 1122, 1125, 1128, 1131, 1132, 1137, 1138, 1493},
        {1120, 1123, 1126, 1014, 1133, 1134, 1139, 1140, 1494}, {1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148, 1495},
        {1149, 1150, 1151, 1152, 1153, 1154, 1155, 1156, 1496}, {1157, 1158, 1159, 1015, 1160, 1161, 1162, 1163, 1497},
        {1164, 1165, 1166, 1016, 1167, 1168, 1169, 1170, 1499}, {1171, 1172, 1173, 1017, 1174, 1175, 1176, 1177, 1500},
        {1178, 1179, 1180, 1018, 1181, 1182, 1183, 1184, 1501}, {1185, 1186, 1187, 1019, 1188, 1189, 1190, 1191, 1502},
        {1192, 1193, 1194, 1020, 1195, 1196, 1197, 1198, 1503}, {1199, 1200, 1201, 1021, 1202, 1203, 1204, 1205, 1504},
    };
    StatisticsLayout &l = m_StatisticsLayout;
    // Starting from a fresh layout keeps the ids of an earlier call with more columns from staying
    // behind.
    l = StatisticsLayout();
    l.nWidth = 120;
    l.nHeight = 363;
    const QString language = COzmSFPMgr::GetInstance()->GetSystemLanguageName();
    uint32_t rows = 0;
    for (int c = 0; c < 12; ++c) {
        if ((m_nChannelMask & (1u << c)) == 0)
            continue;
        const QString &card = TheApp().m_astrCardTypeName[c];
        if (card == QLatin1String("VX_IO_DIG-PIC") || card == QLatin1String("VX-LIN-08") ||
            card == QLatin1String("VX-LIN-02") || card == QLatin1String("LIN"))
            continue;
        // Width grows per column kept: three columns give 120 + 3 * 80 = 360, or 420 in Japanese.
        l.nWidth += language == QLatin1String("Japanese") ? 100 : 80;
        // Ids go by column number, not by channel: with only channels 2 and 5 shown, channel 5
        // takes the second id row, the one starting at 1119.
        for (int k = 0; k < 9; ++k)
            l.aanRowIds[rows][k] = kRowIds[rows][k];
        ++rows;
    }
    l.nRowCount = rows;
}
