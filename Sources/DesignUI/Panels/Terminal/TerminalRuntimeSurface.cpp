/*
 * Stacks a line with the tab's folder above a host for its terminal and colours both from the
 * theme. Showing a tab fetches its session from the registry and passes it to the host, which
 * parks the view it held before; that view's shell keeps running. The surface therefore owns
 * labels and containers, while sessions and their views belong to the registry.
 */
#include "DesignUI/Panels/Terminal/TerminalRuntimeSurface.hpp"

#include "DesignUI/Controls/PanelResizeHitArea.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYRegistry.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYView.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DuzaziDurOred/Session/State/EditorTerminalTab.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zentik {

namespace {

constexpr int surfaceFolderPadding = 12;
constexpr int surfaceFolderPixelSize = 11;
constexpr double surfaceDarkBackdropOpacity = 0.72;
constexpr double surfaceLightBackdropOpacity = 0.88;

} // namespace

// The three widgets are made without a parent; the layouts they are added to below give them one,
// and with it their owner.
TerminalRuntimeSurface::TerminalRuntimeSurface(TerminalPTYRegistry& terminals, const DesignEditorTheme& theme,
                                               QWidget* parent)
    : QWidget(parent), terminals_(terminals), theme_(theme), folder_(new QLabel), backdrop_(new QWidget),
      host_(new TerminalPTYView) {
    setObjectName(QStringLiteral("terminalRuntimeSurface"));
    folder_->setObjectName(QStringLiteral("terminalFolderLine"));
    folder_->setFont(EditorDesignSystem::Typography::monospaced(surfaceFolderPixelSize));
    // Plain text keeps a folder name that contains markup characters from being rendered as rich
    // text.
    folder_->setTextFormat(Qt::PlainText);
    // A long path is cut rather than widening the column.
    folder_->setMinimumWidth(0);
    folder_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* folderRow = new QHBoxLayout;
    folderRow->setContentsMargins(surfaceFolderPadding, 0, surfaceFolderPadding, 0);
    folderRow->addWidget(folder_, 1, Qt::AlignVCenter);
    auto* folderLine = new QWidget;
    folderLine->setFixedHeight(folderLineHeight);
    folderLine->setLayout(folderRow);

    backdrop_->setAutoFillBackground(true);
    auto* backdropLayout = new QVBoxLayout(backdrop_);
    // The work panel's resize strip lies over the column's leading edge: the cells start beside it, so a
    // selection from the first column is not taken for a resize.
    backdropLayout->setContentsMargins(PanelResizeHitArea::stripWidth, 0, 0, 0);
    backdropLayout->addWidget(host_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(folderLine);
    // The folder line has a fixed height, so the stretch gives the backdrop all the height that
    // remains.
    column->addWidget(backdrop_, 1);
    setTheme(theme);
}

void TerminalRuntimeSurface::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    setWidgetTextColor(*folder_, theme.secondaryText());
    // Black at 0.72 leaves 28 percent of a dark theme's surface colour, and at 0.88 leaves 12
    // percent of a light one's, so the brighter surface is darkened more.
    const SRGBColor shade =
        SRGBColor::black(theme.isDark() ? surfaceDarkBackdropOpacity : surfaceLightBackdropOpacity);
    QPalette backdrop = backdrop_->palette();
    backdrop.setColor(QPalette::Window, composited(shade, toQColor(theme.rightColumnSurface())));
    backdrop_->setPalette(backdrop);
}

void TerminalRuntimeSurface::showTerminal(const EditorTerminalTab& tab) {
    folder_->setText(QString::fromStdString(tab.cwdURL.native()));
    // A session already stored under this id keeps the folder it was made with, even if the tab
    // now names another.
    host_->attach(terminals_.session(tab.id.raw(), tab.title, tab.cwdURL),
                  TerminalPTYView::ShellStart::afterWindowUpdate);
}

} // namespace zentik
