#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Holds back the operator's input to every window but one while it lives: clicks, keys,
// wheel, shortcuts and requests to close a window that come from the window system. Installed on the application the moment
// long work starts, before its progress box shows, so that no handler can run a second time
// or inside the work.
class TBloqueoEntrada : public QObject {
    Q_OBJECT
public:
    TBloqueoEntrada();
    ~TBloqueoEntrada() override;
    TBloqueoEntrada(const TBloqueoEntrada&) = delete;
    TBloqueoEntrada& operator=(const TBloqueoEntrada&) = delete;

    // The window that still takes input (the progress box), with its children.
    void Permitir(QWidget* AVentana) { FPermitida = AVentana; }

protected:
    bool eventFilter(QObject* AObjeto, QEvent* AEvento) override;

private:
    bool Permitido(QObject* AObjeto) const;

    QPointer<QWidget> FPermitida;
};
