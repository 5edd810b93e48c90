/*
 * Builds a fixture template that sets up global channel state, loads a description file for a
 * channel, opens the view on it and lets tests walk its tree and panels. A test first fills the
 * parser, emulation entry, channel table and node list through Emulate or Lin22, then calls Open,
 * and only then uses the helpers that read or select in the view. The base class is a parameter,
 * so the same steps serve plain view tests and tests that run against a simulated device.
 */
#pragma once
// A LIN emulation information view over real description files: channels in emulation on a LIN card whose
// channel table entry the test chooses, their emulation entries, and the tree read back as indented lines.
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "channels/ChannelConfigState.h"
#include "framework/OzmGlobalsMgr.h"
#include "lin/LdfParser.h"
#include "lin/LinNodeEmulation.h"
#include "lin/LinViewState.h"
#include "lin/ui/LinFrameInfo.h"
#include "lin/ui/LinFrmInfoFormView.h"
#include "lin/ui/LinInfoPanels.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lin_view_test {

inline QString LdfPath(const char *name)
{
    return QStringLiteral(TAVORLIN_TESTDATA_DIR "/ldf/") + QString::fromLatin1(name);
}

// The channel is kept as text and is one-based, so the default "10" names the channel at kIndex 9.
inline LinNodeEmulation Node(const char *name, uint32_t emulate, const char *channel = "10")
{
    LinNodeEmulation n;
    n.NodeName = QString::fromLatin1(name);
    n.EmulateOnKorvane = emulate;
    n.SelectedChannel = QString::fromLatin1(channel);
    return n;
}

template <typename Base>
class LinViewBase : public Base {
protected:
    static constexpr int kIndex = 9; // channel 10, a LIN 2.x card of the default device

    void SetUp() override
    {
        Base::SetUp();
        // Starts offline; a test that wants traffic clears the flag itself after its setup.
        g_bOffline = 1;
        COzmGlobalsMgr::GetInstance()->m_LoginState.bConfigured = 1;
        for (int c = 0; c < 12; ++c) {
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
            g_astrLinViewChannelNames[c] = g_astrChannelNames[c];
            // Identity mapping: index 3 holds 4, so logical channel 4 is device channel 4 until a
            // test overwrites the entry.
            COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[c] = uint8_t(c + 1);
        }
    }
    void TearDown() override
    {
        // The view goes first, so it is never alive while the base takes down what it set up.
        view.reset();
        Base::TearDown();
    }

    // The channel emulates the file's cluster with these entries; sub is its channel table entry's sub type.
    void Emulate(int index, const char *file, const QVector<LinNodeEmulation> &nodes, uint8_t sub = 2)
    {
        LDFParser &p = LdfParserOfChannel(uint32_t(index));
        // A failed parse returns from this function only, leaving the entry, sub type and node
        // list untouched while the caller runs on.
        ASSERT_TRUE(p.ParseQuietly(LdfPath(file))) << file;
        LinEmulationEntry &e = TheApp().m_aLinEmulation[index];
        e.EmulationConfigured = 1;
        e.LDFFile = LdfPath(file);
        // One-based, unlike the index: 9 gives channel 10, and 0 would mean that no channel is
        // chosen.
        e.MasterChannel = uint32_t(index + 1);
        COzmGlobalsMgr::GetInstance()->m_aChannelTable[index].abRaw[KorChannelDescriptor::kSubTypeOffset] = sub;
        LinNodeEmulationList(uint32_t(index)) = nodes;
    }
    void Lin22(uint32_t master = 1, uint32_t lsm = 1, uint32_t rsm = 0)
    {
        // Tests address these entries by position: 0 is the master, 1 LSM, 2 RSM.
        Emulate(kIndex, "ldfparser__lin22.ldf",
                {Node("CEM      (Master)", master), Node("LSM", lsm), Node("RSM", rsm)});
    }
    void Open()
    {
        view = std::make_unique<CLinFrmInfoFormView>();
        view->resize(900, 600);
        view->OnInitialUpdate();
    }
    // The item at a path of texts ("CH10/LSM/LSM_Frm1"), or null.
    QTreeWidgetItem *Item(const QString &path) const
    {
        const QStringList parts = path.split(QLatin1Char('/'));
        QTreeWidgetItem *at = nullptr;
        for (int k = 0; k < parts.size(); ++k) {
            QTreeWidgetItem *next = nullptr;
            // A null item stands for the invisible root, whose children are the top-level items.
            const int n = at == nullptr ? view->m_pTree->topLevelItemCount() : at->childCount();
            for (int i = 0; i < n && next == nullptr; ++i) {
                QTreeWidgetItem *c = at == nullptr ? view->m_pTree->topLevelItem(i) : at->child(i);
                // Texts must match exactly, blanks included; among equal siblings the first wins.
                if (c->text(0) == parts[k])
                    next = c;
            }
            if (next == nullptr)
                return nullptr;
            at = next;
        }
        return at;
    }
    void Select(const QString &path)
    {
        QTreeWidgetItem *item = Item(path);
        ASSERT_NE(item, nullptr) << qPrintable(path);
        view->m_pTree->setCurrentItem(item);
    }
    // Every item, two blanks of indent per level.
    QStringList Lines() const
    {
        QStringList out;
        // A std::function rather than auto, because the lambda has to call itself by name.
        std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
            out << QString(2 * depth, QLatin1Char(' ')) + item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < view->m_pTree->topLevelItemCount(); ++i)
            walk(view->m_pTree->topLevelItem(i), 0);
        return out;
    }
    // The visible panel: 0 channel, 1 master, 2 slave, 3 frame; -1 none.
    int ShownPanel() const
    {
        const QWidget *panels[] = {view->m_pChannelInfo, view->m_pMasterInfo, view->m_pSlaveInfo, view->m_pFrameInfo};
        for (int k = 0; k < 4; ++k)
            if (panels[k]->isVisibleTo(view.get()))
                return k;
        return -1;
    }
    QString Byte(int i) const { return view->m_pFrameInfo->m_apBytes[i]->text(); }

    // Null until Open, which the helpers that read the tree or panels therefore need first.
    std::unique_ptr<CLinFrmInfoFormView> view;
};

using LinViewTest = LinViewBase<::testing::Test>;

} // namespace lin_view_test
