#pragma once
// The point list bar "Graph List", docked on the left of every graph frame: the curves of the graph (a colour
// swatch and the title each) and the points of the selected curve as "X" and "Y", formatted by the axes' format 1.
// The point list holds no texts, only a row count: each text is made when its row is shown, so a curve of many
// thousands of points costs nothing until it is looked at. While the follow flag is set the lists follow the
// graph's codes.
#include "stats/GraphNotify.h"
#include "stats/ui/GraphBaseClass.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>

class CGraphComboBox;
class CGraphModel;
class CGraphicsPropertyPage;
class CPointViewBar;

// The rows of the shown curve's points; texts are asked for when a row is drawn.
class CPointListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CPointListModel(CPointViewBar *bar);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetRows(int rows);
    void InsertRow(int at);
    void RemoveRow(int at);
    void RowChanged(int row);
    void AllChanged();
    // Texts made since the model was built (rows shown).
    int TextRequests() const { return m_nTextRequests; }

private:
    CPointViewBar *m_pBar;
    int m_nRows = 0;
    mutable int m_nTextRequests = 0;
};

// The point list: commands 4097 to 4109 go through the chain walk; the right button's release opens the graph's
// context menu.
class C3DListCtrl : public QTableView, public CGraphBaseClass {
    Q_OBJECT
public:
    explicit C3DListCtrl(QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};

class CPointViewBar : public QWidget, public CGraphBaseClass, public IGraphNotifyReceiver {
    Q_OBJECT
public:
    explicit CPointViewBar(QWidget *parent = nullptr);

    void OnGraphNotify(int code, const GraphNotifyRecord &record) override;
    // Reloads the point list from the shown curve (nothing while not following).
    void Reload(CGraphModel *graph = nullptr);
    // The curve shown in the point list: the selected item's curve number, -1 for none.
    int ShownCurve() const;
    bool Following() const { return m_bFollow != 0; }

    CGraphComboBox *CurveList() const { return m_pCurves; }
    C3DListCtrl *PointList() const { return m_pPoints; }
    CPointListModel *PointModel() const { return m_pModel; }
    QSize sizeHint() const override { return QSize(150, 200); }

    // CGraphBaseClass
    void AppendMenuItems(QMenu *menu) override;
    void OnMenuCommand(int command) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void LayOut();
    void ShowProperties();

    CGraphComboBox *m_pCurves;
    C3DListCtrl *m_pPoints;
    CPointListModel *m_pModel;
    int m_bFollow = 1;
};

namespace graph_chain {
// Opens the graph's context menu for `from` at a position of it.
void PopupContextMenu(QWidget *from, const QPoint &at);
} // namespace graph_chain
