#pragma once

#include "carpetaprueba.h"
#include "config/rutas.h"
#include "data/tablamemoria.h"
#include "esperaoperaciones.h"
#include "relojsimproceso.h"
#include "seamprueba.h"
#include "server/dmcliente.h"
#include "ui/clock/frmreloj.h"

#include <QAbstractItemView>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// The clock window against emulated clocks: a data module whose clock list names them, each
// emulator in a folder of its own.
class VentanaReloj : public ::testing::Test {
protected:
    void SetUp() override
    {
        EstablecerRutaDatos(FDir.Ruta(QStringLiteral("datos")));
        FModulo = std::make_unique<TdmCliente>(nullptr, FDir.Ruta(QStringLiteral("config.ini")));
        dmCliente = FModulo.get();
        dmCliente->memRelojes().Open();
    }
    void TearDown() override
    {
        FVentanas.clear();
        FSims.clear();
        dmCliente = nullptr;
        FModulo.reset();
        EstablecerRutaDatos(QString());
    }

    QString Carpeta(const QString& ANombre) const { return FDir.Ruta(ANombre); }

    // Starts an emulator in its own folder and lists it under that description.
    TRelojSimProceso& Emulador(const QString& ANombre, const QStringList& AArgumentos = {})
    {
        auto& sim = FSims[ANombre];
        sim = std::make_unique<TRelojSimProceso>(Carpeta(ANombre), AArgumentos);
        EXPECT_TRUE(sim->Iniciado()) << sim->Salida().toStdString();
        Listar(ANombre, sim->Puerto());
        return *sim;
    }

    void Listar(const QString& ANombre, int APuerto)
    {
        TTablaMemoria& t = dmCliente->memRelojes();
        t.Append();
        t.FieldByName(QStringLiteral("Descripcion")).SetAsString(ANombre);
        t.FieldByName(QStringLiteral("IP")).SetAsString(QStringLiteral("127.0.0.1"));
        t.FieldByName(QStringLiteral("Puerto")).SetAsInteger(APuerto);
        t.Post();
    }

    // A port where nothing listens: a clock that does not answer.
    static quint16 PuertoCerrado()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        return s.serverPort();
    }

    // The window for that description, shown, once its first refresh has ended.
    TfrmReloj& Abrir(const QString& ANombre)
    {
        TfrmReloj& v = Mostrar(ANombre);
        EXPECT_TRUE(EsperarOperaciones());
        return v;
    }

    // The window shown, its first refresh still running.
    TfrmReloj& Mostrar(const QString& ANombre)
    {
        FVentanas.push_back(std::make_unique<TfrmReloj>());
        TfrmReloj& v = *FVentanas.back();
        v.SetNombre(ANombre);
        v.show();
        return v;
    }

    // The emulator's state as --dump prints it; the emulator is stopped first.
    QString Volcado(const QString& ANombre)
    {
        if (FSims.count(ANombre))
            FSims[ANombre]->Detener();
        QString salida;
        EXPECT_EQ(TRelojSimProceso::Ejecutar({QStringLiteral("--data"), Carpeta(ANombre), QStringLiteral("--dump")},
                                             &salida),
                  0);
        return salida;
    }

    template <typename T>
    static T* Control(const QWidget& AVentana, const char* ANombre)
    {
        T* control = AVentana.findChild<T*>(QString::fromLatin1(ANombre));
        EXPECT_NE(control, nullptr) << ANombre;
        return control;
    }

    // Opens the editor of a parameter's value, lets the test fill it and confirms it with
    // Enter, as the operator does.
    template <typename TEditor>
    static void Editar(TfrmReloj& AVentana, int AParametro, const std::function<void(TEditor&)>& ALlenar)
    {
        auto* vista = Control<QAbstractItemView>(AVentana, "vleDevInfo");
        const QModelIndex celda = vista->model()->index(AParametro - 1, 1);
        vista->setCurrentIndex(celda);
        vista->edit(celda);
        auto* editor = qobject_cast<TEditor*>(vista->indexWidget(celda));
        ASSERT_NE(editor, nullptr) << "parametro " << AParametro;
        ALlenar(*editor);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate confirms Enter through a queued call.
        QCoreApplication::processEvents();
    }

    TCarpetaPrueba FDir;
    TSeamPruebaInstalado FSeam;
    std::unique_ptr<TdmCliente> FModulo;
    std::map<QString, std::unique_ptr<TRelojSimProceso>> FSims;
    std::vector<std::unique_ptr<TfrmReloj>> FVentanas;
};
