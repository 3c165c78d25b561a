#include "DesignUI/Shell/LeftTitlebarSegment.hpp"

#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/ChromePrimitives.hpp"
#include "DesignUI/Shell/SegmentedControl.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace zentik {

namespace {

// Layers first, whatever order the tab enumeration declares.
constexpr std::array<EditorProjectPanelTab, 2> projectTabsShown{EditorProjectPanelTab::layers,
                                                                EditorProjectPanelTab::files};

QStringList projectTabTitles() {
    QStringList titles;
    for (const EditorProjectPanelTab tab : projectTabsShown) {
        const std::string_view text = title(tab);
        titles << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    return titles;
}

} // namespace

LeftTitlebarSegment::LeftTitlebarSegment(SessionBridge& bridge, const DesignEditorTheme& theme,
                                         QWidget* parent)
    : QWidget(parent), bridge_(bridge) {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(196, 0, 8, 0);
    row->setSpacing(8);
    tabPicker_ = new SegmentedControl(QStringLiteral("Sidebar"), projectTabTitles(), content);
    tabPicker_->setObjectName(QStringLiteral("projectTabPicker"));
    tabPicker_->setFixedWidth(108);
    row->addWidget(tabPicker_, 0, Qt::AlignVCenter);
    row->addStretch(1);

    background_ =
        new TitlebarSegmentBackground(theme, SRGBColor{0, 0, 0, 0}, false, false, false, content, this);
    setFixedHeight(TitlebarSegmentBackground::bandHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(background_);

    setTheme(theme);
    connect(tabPicker_, &SegmentedControl::selected, this, &LeftTitlebarSegment::chooseProjectTab);
    bridge_.watch({EditorSessionField::panelLayout}, this, &LeftTitlebarSegment::showProjectTab);
    showProjectTab();
}

void LeftTitlebarSegment::setTheme(const DesignEditorTheme& theme) {
    // The picker takes its colours from the palette, so the segment shows its own theme wherever it sits.
    setPalette(editorPalette(theme));
    background_->setTheme(theme);
}

void LeftTitlebarSegment::showProjectTab() {
    const EditorProjectPanelTab current = bridge_.session().panelLayout().projectTab;
    const auto found = std::find(projectTabsShown.begin(), projectTabsShown.end(), current);
    tabPicker_->setSelectedIndex(static_cast<int>(found - projectTabsShown.begin()));
}

void LeftTitlebarSegment::chooseProjectTab(int index) {
    if (index < 0 || index >= static_cast<int>(projectTabsShown.size())) {
        return;
    }
    bridge_.session().setProjectPanelTab(projectTabsShown[static_cast<std::size_t>(index)]);
}

} // namespace zentik
