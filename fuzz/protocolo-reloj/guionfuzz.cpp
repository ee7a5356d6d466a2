/*
 * Runs one fixed conversation through any TDeviceSDK, and records that conversation against a
 * simulated clock so that it can be written out as fuzz seeds. ConversarConReloj connects, asks
 * each query once and drains each bulk read until it reports no more records. GrabarConversacion
 * seeds a TMotorReloj with users, punches and operations, then runs the same conversation through
 * a transport that copies every request written and every reply read into one TConversacion.
 * EscribirSemilla saves those bytes only when QUIL_FUZZ_SEMILLAS is set.
 */
#include "guionfuzz.h"

#include "clock/sdk/devicesdkprotocolo.h"
#include "clock/sdk/motorreloj.h"
#include "clock/sdk/sembradoreloj.h"
#include "clock/sdk/transportelocal.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <cstdlib>

void ConversarConReloj(TDeviceSDK& s)
{
    // Nothing else is tried without a connection; the later calls' results are ignored, so a
    // failing reply only ends its own call.
    if (!s.Connect(QStringLiteral("127.0.0.1"), 4370))
        return;
    int v = 0;
    QString a, b, c;
    bool h = false;
    s.GetDeviceInfo(1, 2, v);
    s.GetFirmwareVersion(1, a);
    int p[6];
    s.GetDeviceTime(1, p[0], p[1], p[2], p[3], p[4], p[5]);
    s.GetDaylight(1, v, a, b);
    s.GetUserInfo(1, QStringLiteral("1"), a, b, v, h);
    if (s.ReadAttendanceLog(1)) {
        int x;
        // Every integer out-parameter goes to the same x, since only the decoding is exercised;
        // the loop drains records until the call returns false.
        while (s.NextAttendanceRecord(1, a, x, x, x, x, x, x, x, x, x)) {
        }
    }
    if (s.ReadAllUsers(1)) {
        while (s.NextUser(1, a, b, c, v, h)) {
        }
    }
    if (s.ReadOperationLog(1)) {
        int x;
        while (s.NextOperationRecord(1, x, x, x, x, x, x, x, x, x, x, x, x, x)) {
        }
    }
    int ancho = 80, alto = 0;
    QByteArray imagen;
    s.CaptureImage(true, ancho, alto, imagen, QString());
    // The backup path is fixed inside the system temporary folder, so repeated runs reuse one file
    // name.
    s.BackupData(QDir(QDir::tempPath()).filePath(QStringLiteral("quil-fuzz-respaldo.bak")));
    s.Disconnect();
}

namespace {
class TTransporteGrabador : public TTransporteLocal {
public:
    TTransporteGrabador(std::shared_ptr<TMotorReloj> AMotor, TConversacion& AConversacion)
        : TTransporteLocal(std::move(AMotor)), FConversacion(AConversacion)
    {
    }
    int Escribir(const QByteArray& ADatos, int ATiempo) override
    {
        // Requests are appended in the order sent; the server fuzzer uses this concatenation as
        // its seed.
        FConversacion.Peticiones += ADatos;
        return TTransporteLocal::Escribir(ADatos, ATiempo);
    }
    int Leer(QByteArray& ADestino, int ATiempo) override
    {
        // Leer appends to ADestino, which may already hold earlier bytes, so only the part past
        // antes is this read's reply.
        const qsizetype antes = ADestino.size();
        const int codigo = TTransporteLocal::Leer(ADestino, ATiempo);
        FConversacion.Respuestas += ADestino.mid(antes);
        return codigo;
    }

private:
    TConversacion& FConversacion;
};

class TSDKGrabador : public TDeviceSDKProtocolo {
public:
    TSDKGrabador(std::shared_ptr<TMotorReloj> AMotor, TConversacion& AConversacion)
        : TDeviceSDKProtocolo(std::make_unique<TTransporteGrabador>(std::move(AMotor), AConversacion))
    {
    }
};
}  // namespace

TConversacion GrabarConversacion()
{
    auto motor = std::make_shared<TMotorReloj>();
    // A fixed day rather than today keeps the seeded data from depending on when the seed is made.
    const QDate dia(2024, 6, 14);
    motor->AgregarUsuarios(SembrarUsuarios(3, 1, 1));
    // The punches are seeded from the users just added, so AgregarUsuarios must run first.
    motor->AgregarMarcaciones(SembrarMarcaciones(motor->Estado().Usuarios, 6, dia, 2));
    motor->AgregarOperaciones(SembrarOperaciones(3, 1, dia, 3));
    TConversacion conversacion;
    // sdk writes into conversacion by reference; sdk is declared later, so it is destroyed before
    // conversacion is returned.
    TSDKGrabador sdk(motor, conversacion);
    ConversarConReloj(sdk);
    return conversacion;
}

bool EscribirSemilla(const char* ANombre, const QByteArray& ABytes)
{
    const char* carpeta = std::getenv("QUIL_FUZZ_SEMILLAS");
    // Without the variable nothing is written, and false lets the fuzzer run.
    if (!carpeta)
        return false;
    QDir().mkpath(QString::fromLocal8Bit(carpeta));
    QFile f(QDir(QString::fromLocal8Bit(carpeta)).filePath(QString::fromLatin1(ANombre)));
    if (f.open(QIODevice::WriteOnly))
        f.write(ABytes);
    // True even when the file could not be opened, so the program still exits once the variable is
    // set.
    return true;
}
