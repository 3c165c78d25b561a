/*
 * Keeps the terminal page in step with the session: changes of the tabs, the active tab or the
 * workspace, and each showing of the page, lead to showActiveTerminal. It picks a tab with
 * activeTerminal and switches the stack between the terminal surface and the lazily made empty
 * state. A terminal is handed to the surface just when the page is visible and that tab is not
 * already up, which shownTabId_ and the host's session decide together.
 */
#include "DesignUI/Panels/Terminal/WorkTerminalPlaceholder.hpp"

#include "DesignUI/Panels/Terminal/EmptyTerminalState.hpp"
#include "DesignUI/Panels/Terminal/TerminalPTYView.hpp"
#include "DesignUI/Panels/Terminal/TerminalRuntimeSurface.hpp"
#include "DesignUI/Panels/Terminal/TerminalTabBar.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QFrame>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zentik {

// The result points into tabs, so it must not be used after that vector changes. An id that
// matches no tab is treated like no id.
const EditorTerminalTab* activeTerminal(const std::vector<EditorTerminalTab>& tabs,
                                        const std::optional<CanonicalText>& activeId) {
    if (activeId) {
        const auto named = std::find_if(tabs.begin(), tabs.end(),
                                        [&](const EditorTerminalTab& tab) { return tab.id == *activeId; });
        if (named != tabs.end()) {
            return &*named;
        }
    }
    return tabs.empty() ? nullptr : &tabs.back();
}

WorkTerminalPlaceholder::WorkTerminalPlaceholder(SessionBridge& bridge, TerminalPTYRegistry& terminals,
                                                 const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), bridge_(bridge), theme_(theme), tabBar_(new TerminalTabBar(bridge, terminals, theme)),
      divider_(new QFrame), content_(new QStackedWidget),
      surface_(new TerminalRuntimeSurface(terminals, theme)) {
    setObjectName(QStringLiteral("terminalPage"));
    divider_->setFixedHeight(1);
    divider_->setAutoFillBackground(true);
    content_->addWidget(surface_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(tabBar_);
    column->addWidget(divider_);
    column->addWidget(content_, 1);

    // Comes after the children are built, since it passes the theme to the tab bar and the surface
    // and colours the divider.
    setTheme(theme);
    bridge_.watch({EditorSessionField::terminalTabs, EditorSessionField::activeTerminalTabId,
                   EditorSessionField::workspace},
                  this, &WorkTerminalPlaceholder::showActiveTerminal);
    showActiveTerminal();
}

void WorkTerminalPlaceholder::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    tabBar_->setTheme(theme);
    surface_->setTheme(theme);
    if (emptyState_ != nullptr) {
        emptyState_->setTheme(theme);
    }
    QPalette line = divider_->palette();
    // The divider fills itself with its Window colour, so the separator is first blended over the
    // column's surface colour.
    line.setColor(QPalette::Window, composited(semanticColor(SemanticColor::separator, theme),
                                               toQColor(theme.rightColumnSurface())));
    divider_->setPalette(line);
}

EmptyTerminalState& WorkTerminalPlaceholder::emptyState() {
    if (emptyState_ == nullptr) {
        // Built with theme_ as it is now, so theme changes made before it existed, which setTheme
        // could not pass on, are not lost.
        emptyState_ = new EmptyTerminalState(theme_, [this] {
            runDroppingError("New Terminal", [this] { bridge_.session().createTerminalTab(); });
        });
        content_->addWidget(emptyState_);
    }
    return *emptyState_;
}

QWidget* WorkTerminalPlaceholder::shownContent() const {
    return content_->currentWidget();
}

void WorkTerminalPlaceholder::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Forgetting the tab makes showActiveTerminal hand the surface its terminal again, even if the
    // same tab was up before the page was hidden.
    shownTabId_.reset();
    showActiveTerminal();
}

void WorkTerminalPlaceholder::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (const auto theme = changedPaletteTheme(*this, *event, theme_)) {
        setTheme(*theme);
    }
}

// A hidden page makes no session: a tab's shell starts only once its terminal is on screen. Nor does it
// make the empty state, which most windows never show: the page shows it when it shows itself.
void WorkTerminalPlaceholder::showActiveTerminal() {
    const EditorSession& session = bridge_.session();
    const EditorTerminalTab* tab = activeTerminal(session.terminalTabs(), session.activeTerminalTabId());
    if (tab == nullptr) {
        surface_->host().detach();
        // Forgotten along with the detached session, so the next tab counts as newly shown.
        shownTabId_.reset();
        if (isVisible()) {
            content_->setCurrentWidget(&emptyState());
        }
        return;
    }
    content_->setCurrentWidget(surface_);
    // The same id is not enough: if the host has lost its session, the tab has to be shown again.
    // When both hold, a change elsewhere in the session ends here and does not call showTerminal a
    // second time.
    const bool alreadyShown = shownTabId_ == tab->id.raw() && surface_->host().session() != nullptr;
    if (!isVisible() || alreadyShown) {
        return;
    }
    shownTabId_ = tab->id.raw();
    surface_->showTerminal(*tab);
}

} // namespace zentik
