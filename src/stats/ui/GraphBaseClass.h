#pragma once
// What every window of the graph control takes part in: the context menu, its commands and the property sheets.
// A chain walk calls one of these on a window and then on each of its parents that has them, so the plot panel
// adds its menu items, the frame its "&View" popup, and each window adds and applies its own pages.
class CGraphSheet;
class CGraphWnd;
class QMenu;
class QWidget;

class CGraphBaseClass {
public:
    virtual ~CGraphBaseClass() = default;
    // The graph window this window belongs to: itself or the nearest parent that is one.
    virtual CGraphWnd *GetGraphWnd();
    virtual void AppendMenuItems(QMenu *) {}
    virtual void OnMenuCommand(int) {}
    virtual void AddPropertyPages(CGraphSheet *) {}
    virtual void ApplyPropertyPages(int) {}
};

// The chain walks, from `from` up through its parents.
namespace graph_chain {
void AppendMenuItems(QWidget *from, QMenu *menu);
void OnMenuCommand(QWidget *from, int command);
void AddPropertyPages(QWidget *from, CGraphSheet *sheet);
void ApplyPropertyPages(QWidget *from, int result);
// The context menu built along the chain from `from`, its items' commands passed through the walk.
void BuildContextMenu(QWidget *from, QMenu *menu);
} // namespace graph_chain

// The commands of the control's menus.
namespace graph_cmd {
constexpr int kPointMarks = 4097;
constexpr int kScatter = 4098;
constexpr int kTrace = 4099;
constexpr int kGrid = 4100;
constexpr int kZoomTool = 4101;
constexpr int kApplyTracker = 4102;
constexpr int kFitWidth = 4103;
constexpr int kFitHeight = 4104;
constexpr int kFitPage = 4105;
constexpr int kGraphList = 4106;
constexpr int kConfigure = 4107;
constexpr int kShrink = 4108;
constexpr int kLast = 4109;
constexpr int kBarToggle = 11003;
} // namespace graph_cmd
