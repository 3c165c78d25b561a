#pragma once

#include "DesignUI/Shell/BusyIndicator.hpp"
#include "DesignUI/Shell/StatusBanners.hpp"

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace zentik {

class CLIInstallCheck;
class ClosingSave;
class DocumentFileSync;
class EditorSession;
class SessionBridge;
class WindowColorScheme;

// A workspace banner: a header row (icon, title, detail, buttons) and further lines below it, or, for the
// recovery, one row with the title over the detail. Each banner decides from the session whether it shows.
class WorkspaceBanner : public BannerCapsule {
    Q_OBJECT

  public:
    explicit WorkspaceBanner(QWidget* parent = nullptr);

    QLabel& title() const noexcept { return *title_; }
    QLabel& detail() const noexcept { return *detail_; }
    QLabel& note() const noexcept { return *note_; }
    QLabel& error() const noexcept { return *error_; }
    // The spinner of the tool's installation; made on first need, as most banners never show it.
    BusyIndicator& progress();
    // The header's buttons by title; null when not shown.
    QPushButton* button(const QString& title) const;
    const std::string& systemImageName() const noexcept { return systemImageName_; }

    struct Button {
        QString title;
        bool isPrimary;
        std::function<void()> action;
    };
    // What a banner shows; an empty detail, note or error leaves its line out, a line limit of 0 lets the
    // text take every line it needs.
    struct Content {
        std::string systemImageName;
        QString title;
        QString detail;
        int detailLineLimit = 0;
        // The recovery's layout: the title over the detail, the icon in the accent colour.
        bool detailUnderTitle = false;
        bool showsProgress = false;
        std::vector<Button> buttons;
        // Rich text: inline code in the monospaced face.
        QString note;
        std::optional<std::string> error;
        int errorLineLimit = 0;
        // The folder the error's paths lie in: shortened in its middle where the error would pass its line
        // limit, so that the file's name and the reason after it stay whole.
        QString errorFolder;
    };
    // Rebuilds the banner's contents; a fill that shows what the banner already shows only takes the new
    // buttons' actions.
    void fill(Content content);

  private:
    // What a fill shows: its content without the buttons' actions, and the icon's tint.
    struct Appearance {
        Content content;
        QRgb tint = 0;
        qreal devicePixelRatio = 1;
        bool operator==(const Appearance& other) const;
    };

    void rebuildButtons(std::vector<Button> buttons);
    void rewireButtons(std::vector<Button> buttons);
    std::unique_ptr<BannerItem> headerRow(const Content& content);
    std::unique_ptr<BannerItem> titleOverDetailRow(const Content& content);

    std::string systemImageName_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* detail_;
    BusyIndicator* progress_ = nullptr;
    QLabel* note_;
    QLabel* error_;
    std::vector<QPushButton*> buttons_;
    std::optional<Appearance> shown_;
};

// The six workspace banners in one top-centred column, 8 points between capsules: external change, failed
// save, CLI, recovery, Git, guidance. Hidden banners take no space; the others close up as banners come and
// go.
class WorkspaceBannerStack final : public QWidget {
    Q_OBJECT

  public:
    enum Banner { externalChange, saveFailure, cli, recovery, git, guidance };

    // What the banners read and act on.
    struct Surroundings {
        EditorSession& session;
        SessionBridge& bridge;
        const WindowColorScheme& colorScheme;
        CLIInstallCheck& cliInstallCheck;
        DocumentFileSync& documentFileSync;
        ClosingSave& closingSave;
    };

    // Follows the session's fields itself; the window calls refresh when its own state or theme changes.
    WorkspaceBannerStack(QWidget& layer, Surroundings surroundings);

    // Made on first use: most windows never show most of them, and every widget made is polished when the
    // window shows.
    WorkspaceBanner& banner(Banner which);
    // Reads the session and the window's flags again and lays the banners that apply out.
    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Each fills its banner when it applies and tells whether it does.
    bool fillExternalChange();
    bool fillSaveFailure();
    bool fillCLI();
    bool fillRecovery();
    bool fillGit();
    bool fillGuidance();
    // Banners that apply come in or move to their place, the others leave; a resize places them at once.
    void layOut(bool animated);

    Surroundings surroundings_;
    // Null until first used.
    std::array<WorkspaceBanner*, 6> banners_{};
    std::array<bool, 6> applies_{};
    // Kept across dismissals: the next issue shows the last failure until an action succeeds.
    std::optional<std::string> gitRepairError_;
    std::optional<std::string> guidanceUpdateError_;
};

// "Zentik installs `zentik` at `<path>`": the parts between backticks in the monospaced face, escaped.
QString inlineCodeHTML(const std::string& text);

} // namespace zentik
