#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class TReloj;
class TfraDatosReloj;

// What every window that works on one clock keeps about it: its own clock object (created
// with the window, freed with it), the description it was opened for, and whether that
// description was found in the clock table.
class TVentanaReloj : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaReloj(QWidget* AOwner = nullptr);
    ~TVentanaReloj() override;

    TReloj& Reloj() const { return *FReloj; }
    const QString& Nombre() const { return FNombre; }
    bool Existe() const { return FExiste; }
    virtual void SetExiste(bool AValor) { FExiste = AValor; }

protected:
    // Stops the work the window's operations still run (the window going while the program
    // closes) and waits for it, so that none outlives the clock it works on. The base runs
    // it before freeing the clock; a window whose operations also answer into its own
    // members runs it first in its destructor.
    void DetenerOperaciones();
    // Takes ANombre as the window's description, looks it up in the clock table, takes the
    // clock's address and writes Existe. The header frame is left to the caller.
    void BuscarReloj(const QString& ANombre);
    // BuscarReloj, then the clock shown in the header frame. With AConectar the device
    // number shown is then asked of the clock inside one connection, as an operation of the
    // window; without it, the one GetDevID gives unconnected stays.
    void EnlazarReloj(const QString& ANombre, TfraDatosReloj& AMarco, bool AConectar = true);

private:
    std::unique_ptr<TReloj> FReloj;
    QString FNombre;
    bool FExiste = false;
};
