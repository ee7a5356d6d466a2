#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class TReloj;
class TfraDatosReloj;

// What every personnel window keeps about the clock it works on: its own clock object
// (created with the window, freed with it), the description it was opened for, and whether
// that description was found in the clock table.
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
    // Binds to the clock described by ANombre: looks it up in the clock table, takes its
    // address, writes Existe and shows the clock in the header frame. With AConectar the
    // device number shown is asked of the clock inside one connection; without it, the one
    // GetDevID gives unconnected.
    void EnlazarReloj(const QString& ANombre, TfraDatosReloj& AMarco, bool AConectar = true);

private:
    std::unique_ptr<TReloj> FReloj;
    QString FNombre;
    bool FExiste = false;
};

// An employee code as the operator typed it, read as a whole number the way the rest of the
// program reads typed numbers (blanks around it allowed). False when it is none.
bool CodigoEmpleado(const QString& ATexto, int& ACodigo);
