#include "DesignUI/Shell/CenterTitlebarSegment.hpp"

#include "DesignUI/Shell/ChromePrimitives.hpp"
#include "DesignUI/Shell/SegmentedControl.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "DuzaziDurOred/Session/EditorActions.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <string_view>

namespace zentik {

// The document title: one line, cut with an ellipsis where it does not fit, ideally 220 wide and at most
// 280. It keeps at least 150 while the band has room for that; in a band too narrow for the whole toolbar
// it gives way first, so the controls beside it stay whole and apart. Shown as plain text, so a title that
// looks like markup is not interpreted.
class ElidedTitleLabel final : public QLabel {
  public:
    static constexpr int idealWidth = 220;
    static constexpr int maximumWidth = 280;

    explicit ElidedTitleLabel(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setWordWrap(false);
        setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        setFont(EditorDesignSystem::Typography::interfaceFont(13, QFont::DemiBold));
        setMaximumWidth(maximumWidth);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    void setFullText(const QString& text) {
        // Line breaks and tabs in a title would start new lines: they show as single spaces.
        fullText_ = text.simplified();
        setAccessibleName(fullText_);
        showElided();
    }

    QSize sizeHint() const override { return QSize(idealWidth, fontMetrics().height()); }
    QSize minimumSizeHint() const override { return QSize(0, fontMetrics().height()); }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        showElided();
    }

  private:
    void showElided() { setText(fontMetrics().elidedText(fullText_, Qt::ElideRight, width())); }

    QString fullText_;
};

namespace {

QString chromeText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The symbol the action registry gives an action, or `fallback` where it gives none.
std::string registrySymbol(EditorActionID id, std::string_view fallback) {
    const auto descriptor = EditorActionRegistry::descriptor(id);
    if (descriptor && !descriptor->systemImageName.empty()) {
        return descriptor->systemImageName;
    }
    return std::string(fallback);
}

QStringList workspaceModeTitles() {
    QStringList titles;
    for (const EditorWorkspaceMode mode : allCases<EditorWorkspaceMode>()) {
        titles << chromeText(title(mode));
    }
    return titles;
}

QString themeHelpText(EditorThemePreference preference) {
    return QStringLiteral("Theme: ") + chromeText(title(preference));
}

} // namespace

CenterTitlebarSegment::CenterTitlebarSegment(CenterTitlebarSnapshot snapshot,
                                             CenterTitlebarCallbacks callbacks, QWidget* parent)
    : QWidget(parent), snapshot_(std::move(snapshot)), callbacks_(std::move(callbacks)) {
    background_ = new TitlebarSegmentBackground(snapshot_.theme, std::nullopt, false, false, true,
                                                buildContent(), this);
    setFixedHeight(TitlebarSegmentBackground::bandHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(background_);
    showSnapshot();
}

void CenterTitlebarSegment::setSnapshot(CenterTitlebarSnapshot snapshot) {
    snapshot_ = std::move(snapshot);
    showSnapshot();
}

QWidget* CenterTitlebarSegment::buildContent() {
    auto* content = new QWidget;
    row_ = new QHBoxLayout(content);
    row_->setSpacing(10);

    title_ = new ElidedTitleLabel(content);
    title_->setObjectName(QStringLiteral("documentTitle"));
    row_->addWidget(title_, 0, Qt::AlignVCenter);
    row_->addSpacerItem(new QSpacerItem(12, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));

    workspaceSwitch_ = new SegmentedControl(QStringLiteral("Workspace"), workspaceModeTitles(), content);
    workspaceSwitch_->setObjectName(QStringLiteral("workspaceSwitch"));
    workspaceSwitch_->setFixedWidth(236);
    connect(workspaceSwitch_, &SegmentedControl::selected, this, [this](int index) {
        const auto modes = allCases<EditorWorkspaceMode>();
        if (index >= 0 && index < static_cast<int>(modes.size()) && callbacks_.onWorkspaceChange) {
            callbacks_.onWorkspaceChange(modes[static_cast<std::size_t>(index)]);
        }
    });
    row_->addWidget(workspaceSwitch_, 0, Qt::AlignVCenter);
    row_->addSpacerItem(new QSpacerItem(12, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));

    row_->addWidget(buildHistoryGroup(content), 0, Qt::AlignVCenter);
    themeMenu_ = buildThemeMenu(content);
    row_->addWidget(themeMenu_, 0, Qt::AlignVCenter);
    row_->addWidget(new HeaderIconButton(
                        "play.fill", QStringLiteral("Preview"), true, false,
                        [this] { reportChromeAction(EditorChromeAction::preview); }, content),
                    0, Qt::AlignVCenter);
    row_->addWidget(new HeaderIconButton(
                        registrySymbol(EditorActionID::present, "rectangle.inset.filled.and.person.filled"),
                        QStringLiteral("Present"), true, false,
                        [this] { reportChromeAction(EditorChromeAction::present); }, content),
                    0, Qt::AlignVCenter);
    exportMenu_ = buildExportMenu(content);
    row_->addWidget(exportMenu_, 0, Qt::AlignVCenter);
    return content;
}

QWidget* CenterTitlebarSegment::buildHistoryGroup(QWidget* parent) {
    auto* group = new HeaderControlGroup(parent);
    undo_ = new HeaderIconButton(
        registrySymbol(EditorActionID::undo, "arrow.counterclockwise"), QStringLiteral("Undo"), false, false,
        [this] { reportChromeAction(EditorChromeAction::undo); }, group);
    redo_ = new HeaderIconButton(
        registrySymbol(EditorActionID::redo, "arrow.clockwise"), QStringLiteral("Redo"), false, false,
        [this] { reportChromeAction(EditorChromeAction::redo); }, group);
    auto* examples = new HeaderIconButton(
        registrySymbol(EditorActionID::showExamples, "square.grid.2x2"), QStringLiteral("Examples"), true,
        false,
        [this] {
            if (callbacks_.onShowExamples) {
                callbacks_.onShowExamples();
            }
        },
        group);
    group->addWidget(undo_);
    group->addWidget(redo_);
    group->addWidget(examples);
    return group;
}

HeaderMenuButton* CenterTitlebarSegment::buildThemeMenu(QWidget* parent) {
    auto* button = new HeaderMenuButton("circle.lefthalf.filled", QString(), parent);
    button->setObjectName(QStringLiteral("themeMenu"));
    for (const EditorThemePreference preference : allCases<EditorThemePreference>()) {
        QAction* item = button->menu()->addAction(chromeText(title(preference)));
        connect(item, &QAction::triggered, this, [this, preference] {
            if (callbacks_.onThemeChange) {
                callbacks_.onThemeChange(preference);
            }
        });
    }
    return button;
}

HeaderMenuButton* CenterTitlebarSegment::buildExportMenu(QWidget* parent) {
    auto* button = new HeaderMenuButton("square.and.arrow.up", QStringLiteral("Export"), parent);
    button->setObjectName(QStringLiteral("exportMenu"));
    const struct {
        const char* symbol;
        QString title;
        EditorChromeAction action;
    } items[] = {
        {"photo", QStringLiteral("Export PNG..."), EditorChromeAction::exportPNG},
        {"curlybraces", QStringLiteral("Export SVG..."), EditorChromeAction::exportSVG},
    };
    for (const auto& entry : items) {
        QAction* item = button->menu()->addAction(entry.title);
        item->setData(QString::fromLatin1(entry.symbol));
        const EditorChromeAction action = entry.action;
        connect(item, &QAction::triggered, this, [this, action] { reportChromeAction(action); });
    }
    return button;
}

void CenterTitlebarSegment::reportChromeAction(EditorChromeAction action) const {
    if (callbacks_.onChromeAction) {
        callbacks_.onChromeAction(action);
    }
}

void CenterTitlebarSegment::showSnapshot() {
    const DesignEditorTheme& theme = snapshot_.theme;
    // The controls take their colours from the palette, so the segment shows its own theme wherever it sits.
    setPalette(editorPalette(theme));
    background_->setTheme(theme);
    const int leading = snapshot_.isLeftSidebarCollapsed ? leadingPaddingCollapsed : leadingPaddingOpen;
    row_->setContentsMargins(leading, 0, 54, 0);

    // In the palette's text colour, the theme's strong foreground.
    title_->setFullText(QString::fromStdString(snapshot_.title));

    workspaceSwitch_->setSelectedIndex(static_cast<int>(snapshot_.workspaceMode));
    undo_->setEnabled(snapshot_.canUndo);
    redo_->setEnabled(snapshot_.canRedo);
    themeMenu_->setToolTip(themeHelpText(snapshot_.themePreference));
    themeMenu_->setAccessibleName(themeHelpText(snapshot_.themePreference));

    // Menu items draw their symbols in the menu's text colour of this theme.
    const QColor menuText = toQColor(theme.strongForeground());
    for (QAction* item : exportMenu_->menu()->actions()) {
        item->setIcon(SymbolIcons::icon(item->data().toString().toStdString(), menuText));
    }
}

} // namespace zentik
