#pragma once

#include "DesignUI/Shell/StatusBanners.hpp"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zentik {

class EditorRootView;
class EditorSession;

// A workspace banner: a header row (icon, title, detail, buttons) and further lines below it. Each banner
// decides from the session whether it shows.
class WorkspaceBanner : public BannerCapsule {
    Q_OBJECT

  public:
    explicit WorkspaceBanner(QWidget* parent = nullptr);

    QLabel& title() const noexcept { return *title_; }
    QLabel& detail() const noexcept { return *detail_; }
    QLabel& note() const noexcept { return *note_; }
    QLabel& error() const noexcept { return *error_; }
    // The header's buttons by title; null when not shown.
    QPushButton* button(const QString& title) const;
    const std::string& systemImageName() const noexcept { return systemImageName_; }

    struct Button {
        QString title;
        bool isPrimary;
        std::function<void()> action;
    };
    // Rebuilds the banner's contents; an empty detail, note or error hides its line.
    void present(const std::string& systemImageName, const QString& title, const QString& detail,
                 std::vector<Button> buttons, const QString& note, const std::optional<std::string>& error,
                 int errorLineLimit, bool showsProgress = false);

  private:
    std::string systemImageName_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* detail_;
    QWidget* progress_;
    QHBoxLayout* buttonRow_;
    QLabel* note_;
    QLabel* error_;
    std::vector<QPushButton*> buttons_;
};

// The five workspace banners in one top-centred column, 8 points between capsules: external change, CLI,
// recovery, Git, guidance. Hidden banners take no space.
class WorkspaceBannerStack final : public QWidget {
    Q_OBJECT

  public:
    enum Banner { externalChange, cli, recovery, git, guidance };

    explicit WorkspaceBannerStack(EditorRootView& rootView);

    WorkspaceBanner& banner(Banner which) const noexcept { return *banners_[which]; }
    // Reads the session and the window's flags again and lays the visible banners out.
    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refreshExternalChange();
    void refreshCLI();
    void refreshRecovery();
    void refreshGit();
    void refreshGuidance();
    void layOut();

    EditorRootView& rootView_;
    std::array<WorkspaceBanner*, 5> banners_{};
    // Kept across dismissals: the next issue shows the last failure until an action succeeds.
    std::optional<std::string> gitRepairError_;
    std::optional<std::string> guidanceUpdateError_;
};

// "Zentik installs `zentik` at `<path>`": the parts between backticks in the monospaced face, escaped.
QString inlineCodeHTML(const std::string& text);

} // namespace zentik
