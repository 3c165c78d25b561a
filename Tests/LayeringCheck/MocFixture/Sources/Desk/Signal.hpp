#pragma once

#include <QObject>

// Declared here alone: its moc output comes from this header.
class Signal : public QObject {
    Q_OBJECT

  public:
    void fire(int value) { Q_EMIT fired(value); }

  Q_SIGNALS:
    void fired(int value);
};
