#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/DropProposal.hpp"
#include "DesignInteraction/SnapEngine.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"

#include <QColor>
#include <QPen>

#include <vector>

class QPainter;

namespace zentik {

// The passive drawings laid over the page while the user selects and edits. Each is a value of what it
// draws, in view points with page point (0, 0) at the origin (page rectangles already multiplied by the
// render scale); its chrome keeps one size on screen at every zoom. A frame that is not finite draws nothing.

// A dashed stroke's width, dash and gap in view pixels: the same on screen at every zoom.
struct DashedStroke {
    double width;
    double dash;
    double gap;
};

// The overlays' dashed pen: flat caps, miter joins with limit 10, the dash starting at the path's start.
QPen dashedPen(const QColor& color, const DashedStroke& stroke);

// The dashed frame around the one selected node, with a dot on each resize handle.
struct SelectionOverlay {
    Rect frame;
    QColor accent;

    void paint(QPainter& painter) const;
};

// The dashed frame around two or more selected nodes; no handles.
struct GroupSelectionOverlay {
    Rect frame;
    QColor accent;

    void paint(QPainter& painter) const;
};

struct MarqueeSelectionOverlay {
    Rect frame;
    QColor accent;

    void paint(QPainter& painter) const;
};

// The shape being drawn: an ellipse for the ellipse tool, else a rectangle.
struct CreationPreviewOverlay {
    EditorTool tool = EditorTool::rect;
    Rect frame;
    QColor accent;

    void paint(QPainter& painter) const;
};

// One line per guide across the whole page content; positions already at the render scale.
struct SnapGuideOverlay {
    std::vector<SnapGuide> guides;
    Size contentSize;

    void paint(QPainter& painter) const;
};

// Where a dragged node would land: the target highlighted with the insertion bar of a flow drop, the
// target of an overlay drop, the outline of the layout it would leave; nothing for an invalid proposal.
// Reads the unscaled document and layout and scales what it draws by `renderScale`.
struct DropProposalOverlay {
    const DropProposal& proposal;
    const DesignDocument& document;
    const ResolvedLayout& layout;
    double renderScale = 1;

    void paint(QPainter& painter) const;
};

} // namespace zentik
