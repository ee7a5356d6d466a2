#pragma once

#include <QWidget>
#include <memory>

class TReloj;

namespace Ui {
class TfraDatosReloj;
}

// The strip at the top of every window that works on one clock: its name at the left, its
// address and port and its device number at the right. Each setter repaints at once.
class TfraDatosReloj : public QWidget {
    Q_OBJECT
public:
    explicit TfraDatosReloj(QWidget* AOwner = nullptr);
    ~TfraDatosReloj() override;

    const QString& Nombre() const { return FNombre; }
    void SetNombre(const QString& AValor);
    const QString& IP() const { return FIP; }
    void SetIP(const QString& AValor);
    int Puerto() const { return FPuerto; }
    void SetPuerto(int AValor);
    int DevID() const { return FDevID; }
    void SetDevID(int AValor);

    // What every host window shows for its clock, in this order: the name it was opened
    // for, the clock's address and port, and the device number the clock answers (1 when it
    // cannot be asked).
    void MostrarReloj(const QString& ANombre, TReloj& AReloj);
    // The name and the address alone, for a window that asks the device number later, inside
    // a connection of its own.
    void MostrarUbicacion(const QString& ANombre, const TReloj& AReloj);

private:
    void MostrarDireccion();

    std::unique_ptr<Ui::TfraDatosReloj> ui;
    QString FNombre;
    QString FIP;
    int FPuerto = 0;
    int FDevID = 0;
};
