#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfndBuscar;
}

// The small find dialog of the attendance view: a text box and "Buscar siguiente". It is not
// modal, so the operator keeps it open beside the grid and searches again.
class TfndBuscar : public QDialog {
    Q_OBJECT
public:
    explicit TfndBuscar(QWidget* AOwner = nullptr);
    ~TfndBuscar() override;

    QString FindText() const;
    void SetFindText(const QString& ATexto);

Q_SIGNALS:
    void BuscarSiguiente(const QString& ATexto);

private:
    std::unique_ptr<Ui::TfndBuscar> ui;
};
