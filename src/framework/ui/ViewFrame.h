#pragma once
// What a view reads of the child frame it sits in: the view kind the frame was opened for and the document it
// shows. The main window's child frame implements it; a view in any other parent has none.
#include <cstdint>

class CTavorlinDoc;

class IViewFrame {
public:
    virtual ~IViewFrame() = default;
    virtual uint32_t ViewKind() const = 0;
    virtual CTavorlinDoc *Document() const = 0;
};
