/*
 * Drives one fixed sequence of device-SDK calls and writes one text line per call, so that two
 * TDeviceSDK implementations can be compared line for line. TTranscripcion wraps the SDK and
 * collects the lines, and RecorrerOperaciones makes the calls in an order where later steps rely
 * on state left by earlier ones: users and a card set, photos sent, a backup written into
 * ACarpeta, then data cleared and restored. MarcacionesDelGuion and LineasImportacion supply the
 * punches to load into a clock before the walk, and their comma-text import form.
 */
#include "guionsdk.h"

#include "clock/sdk/tdevicesdk.h"
#include "common/textocomas.h"

#include <QDir>
#include <QFile>

namespace {
// Holds a reference to the SDK, so the SDK must outlive it. After each failed call it reads the
// error code from that same SDK, so nothing may call the SDK between the call and Anotar.
class TTranscripcion {
public:
    TTranscripcion(TDeviceSDK& ASDK) : FSDK(ASDK) {}

    // Records one call: its name, its result and, after a refusal, the code.
    void Anotar(const QString& ALlamada, bool AResultado, const QStringList& AValores = {})
    {
        // A success with values reads like "GetSDKVersion -> true [text]", with the values joined
        // by EscribirTextoComas. A refusal gets only its code, so out-values left stale by a
        // failed call never reach the transcript.
        QString linea = ALlamada + (AResultado ? QStringLiteral(" -> true") : QStringLiteral(" -> false"));
        if (!AResultado) {
            int codigo = 0;
            FSDK.GetLastError(codigo);
            linea += QStringLiteral(" code %1").arg(codigo);
        } else if (!AValores.isEmpty()) {
            linea += QStringLiteral(" [") + EscribirTextoComas(AValores) + QLatin1Char(']');
        }
        FLineas << linea;
    }
    QStringList FLineas;

private:
    TDeviceSDK& FSDK;
};

// Writes only if the file opens and ignores any failure; the SendFile lines that follow then show
// what happened.
void EscribirArchivo(const QString& ARuta, const QByteArray& AContenido)
{
    QFile f(ARuta);
    if (f.open(QIODevice::WriteOnly))
        f.write(AContenido);
}

// Records the bulk read, then one line per user until NextUser returns false; that final false is
// not recorded. The card number is fetched right after each NextUser, so it lands on that user's
// line.
void LeerUsuarios(TDeviceSDK& s, TTranscripcion& t)
{
    t.Anotar(QStringLiteral("ReadAllUsers"), s.ReadAllUsers(1));
    QString enrol, nombre, pass, tarjeta;
    int priv = 0;
    bool hab = false;
    while (s.NextUser(1, enrol, nombre, pass, priv, hab)) {
        s.GetCardNumber(tarjeta);
        t.Anotar(QStringLiteral("NextUser"), true,
                 {enrol, nombre, pass, QString::number(priv), QString::number(hab), tarjeta});
    }
}
}  // namespace

// Three punches; the third has a code with a comma and quotes and a work code of 2147483647, the
// largest 32-bit int. This tests both the import text's quoting and the range of numbers.
std::vector<TMarcacion> MarcacionesDelGuion()
{
    return {
        {QStringLiteral("007"), 1, 0, 2024, 3, 5, 7, 58, 9, 0},
        {QStringLiteral("8"), 2, 1, 2024, 3, 5, 0, 0, 0, 12},
        {QStringLiteral("A, \"1\""), 15, 5, 2024, 3, 10, 2, 30, 0, 2147483647},
    };
}

// Each punch becomes one comma-text line: code, verify, in/out, a zero-padded "yyyy-MM-dd
// hh:mm:ss" stamp, and the work code. The second punch, for instance, carries the stamp 2024-03-05
// 00:00:00.
QStringList LineasImportacion(const std::vector<TMarcacion>& AMarcaciones)
{
    QStringList lineas;
    for (const auto& m : AMarcaciones) {
        lineas << EscribirTextoComas({m.Codigo, QString::number(m.Verify), QString::number(m.InOut),
                                      QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", m.Year,
                                                        m.Mes, m.Dia, m.Hora, m.Minutos, m.Segundos),
                                      QString::number(m.WorkCode)});
    }
    return lineas;
}

QStringList RecorrerOperaciones(TDeviceSDK& s, const QString& ACarpeta)
{
    TTranscripcion t(s);
    const QDir carpeta(ACarpeta);
    int v = 0;
    QString texto, otro;
    // Calls made before Connect and after Disconnect are recorded too, so the two implementations'
    // refusals when unconnected must also match.
    t.Anotar(QStringLiteral("GetDeviceInfo before Connect"), s.GetDeviceInfo(1, 2, v));
    // Port 0 is passed here; an implementation that needs a real port has to redirect Connect
    // itself.
    t.Anotar(QStringLiteral("Connect"), s.Connect(QStringLiteral("127.0.0.1"), 0));
    s.GetSDKVersion(texto);
    t.Anotar(QStringLiteral("GetSDKVersion"), true, {texto});

    // v keeps its last value when a call fails, but Anotar drops values on refusal, so stale
    // numbers never appear.
    for (int info : {1, 2, 19, 22, 29, 34, 0, 35}) {
        const bool r = s.GetDeviceInfo(1, info, v);
        t.Anotar(QStringLiteral("GetDeviceInfo %1").arg(info), r, {QString::number(v)});
    }
    // Pairs of {info number, value}. Numbers 29 and 2 are each written twice, and the reads that
    // follow show which value each one kept.
    const int cambios[][2] = {{9, 5}, {13, 7}, {29, 4}, {29, 2}, {2, 9}, {2, 255}, {36, 1}};
    for (const auto& c : cambios)
        t.Anotar(QStringLiteral("SetDeviceInfo %1=%2").arg(c[0]).arg(c[1]), s.SetDeviceInfo(1, c[0], c[1]));
    for (int info : {2, 9, 29}) {
        const bool r = s.GetDeviceInfo(9, info, v);
        t.Anotar(QStringLiteral("GetDeviceInfo %1").arg(info), r, {QString::number(v)});
    }

    // Each call runs before its out-values are written down.
    bool r = s.GetFirmwareVersion(1, texto);
    t.Anotar(QStringLiteral("GetFirmwareVersion"), r, {texto});
    r = s.GetSerialNumber(1, texto);
    t.Anotar(QStringLiteral("GetSerialNumber"), r, {texto});
    r = s.GetProductCode(1, texto);
    t.Anotar(QStringLiteral("GetProductCode"), r, {texto});

    // A valid leap day, then 2023-02-29, which does not exist. GetDeviceTime then records only the
    // date, not the time of day.
    t.Anotar(QStringLiteral("SetDeviceTimeParts 2024-02-29 02:30:00"),
             s.SetDeviceTimeParts(1, 2024, 2, 29, 2, 30, 0));
    t.Anotar(QStringLiteral("SetDeviceTimeParts 2023-02-29"), s.SetDeviceTimeParts(1, 2023, 2, 29, 0, 0, 0));
    int a = 0, m = 0, d = 0, h = 0, mi = 0, se = 0;
    const bool hora = s.GetDeviceTime(1, a, m, d, h, mi, se);
    t.Anotar(QStringLiteral("GetDeviceTime"), hora, {QString::number(a), QString::number(m), QString::number(d)});
    t.Anotar(QStringLiteral("SetDeviceTime"), s.SetDeviceTime(1));

    // The same rule in full and in short form, then with support 2, so parsing and range checks
    // are compared; GetDaylight shows what was kept.
    t.Anotar(QStringLiteral("SetDaylight"), s.SetDaylight(1, 1, QStringLiteral("03-10 02:00"), QStringLiteral("11-03 02:00")));
    t.Anotar(QStringLiteral("SetDaylight short form"), s.SetDaylight(1, 1, QStringLiteral("3-10 2:00"), QStringLiteral("11-03 02:00")));
    t.Anotar(QStringLiteral("SetDaylight support 2"), s.SetDaylight(1, 2, QStringLiteral("03-10 02:00"), QStringLiteral("11-03 02:00")));
    r = s.GetDaylight(1, v, texto, otro);
    t.Anotar(QStringLiteral("GetDaylight"), r, {QString::number(v), texto, otro});

    // The card number is set before the first SetUserInfo and cleared before the second, so user 8
    // is stored without one. The name and password carry a comma, quotes, an accent and a space,
    // followed by a 101-character name and an empty enrolment number.
    s.SetCardNumber(QStringLiteral("0012345"));
    t.Anotar(QStringLiteral("SetUserInfo 007"),
             s.SetUserInfo(1, QStringLiteral("007"), QStringLiteral("Ana, \"la\" Pérez"), QStringLiteral("p w"), 3, true));
    s.SetCardNumber(QString());
    t.Anotar(QStringLiteral("SetUserInfo 8"), s.SetUserInfo(1, QStringLiteral("8"), QStringLiteral("Luis"), {}, 0, false));
    t.Anotar(QStringLiteral("SetUserInfo long name"),
             s.SetUserInfo(1, QStringLiteral("9"), QString(101, QLatin1Char('x')), {}, 0, true));
    t.Anotar(QStringLiteral("SetUserInfo empty enrolment"), s.SetUserInfo(1, {}, QStringLiteral("x"), {}, 0, true));
    QString pass, tarjeta;
    int priv = 0;
    bool hab = false;
    const bool cargado = s.GetUserInfo(1, QStringLiteral("007"), texto, pass, priv, hab);
    s.GetCardNumber(tarjeta);
    t.Anotar(QStringLiteral("GetUserInfo 007"), cargado,
             {texto, pass, QString::number(priv), QString::number(hab), tarjeta});
    t.Anotar(QStringLiteral("GetUserInfo 99"), s.GetUserInfo(1, QStringLiteral("99"), texto, pass, priv, hab));

    // Tries a known user and an unknown one with finger indices 0, 6 and 10. Deleting finger 6
    // twice compares how each side answers a repeat.
    t.Anotar(QStringLiteral("StartEnrollment 7 0"), s.StartEnrollment(7, 0));
    t.Anotar(QStringLiteral("StartEnrollment 7 6"), s.StartEnrollment(7, 6));
    t.Anotar(QStringLiteral("StartEnrollment 99 0"), s.StartEnrollment(99, 0));
    t.Anotar(QStringLiteral("StartEnrollment 7 10"), s.StartEnrollment(7, 10));
    t.Anotar(QStringLiteral("DeleteFingerTemplate 7 6"), s.DeleteFingerTemplate(1, 7, 6));
    t.Anotar(QStringLiteral("DeleteFingerTemplate 7 6 again"), s.DeleteFingerTemplate(1, 7, 6));
    for (int status : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 21, 22, 13}) {
        const bool r = s.GetDeviceStatus(1, status, v);
        t.Anotar(QStringLiteral("GetDeviceStatus %1").arg(status), r, {QString::number(v)});
    }
    LeerUsuarios(s, t);

    // Writes two ten-byte photo files named after users 007 and 8 into ACarpeta. They are sent
    // along with a missing file, then deleted by name, again by the same name, with ALL, and once
    // more after ALL.
    EscribirArchivo(carpeta.filePath(QStringLiteral("007.jpg")), QByteArray("\xFF\xD8\xFF\xE0 photo", 10));
    EscribirArchivo(carpeta.filePath(QStringLiteral("8.jpg")), QByteArray("\xFF\xD8\xFF\xE0 other", 10));
    t.Anotar(QStringLiteral("SendFile 007.jpg"), s.SendFile(1, carpeta.filePath(QStringLiteral("007.jpg"))));
    t.Anotar(QStringLiteral("SendFile 8.jpg"), s.SendFile(1, carpeta.filePath(QStringLiteral("8.jpg"))));
    t.Anotar(QStringLiteral("SendFile missing"), s.SendFile(1, carpeta.filePath(QStringLiteral("none.jpg"))));
    t.Anotar(QStringLiteral("DeleteUserPhoto 007.jpg"), s.DeleteUserPhoto(1, QStringLiteral("007.jpg")));
    t.Anotar(QStringLiteral("DeleteUserPhoto 007.jpg again"), s.DeleteUserPhoto(1, QStringLiteral("007.jpg")));
    t.Anotar(QStringLiteral("DeleteUserPhoto ALL"), s.DeleteUserPhoto(1, QStringLiteral("ALL")));
    t.Anotar(QStringLiteral("DeleteUserPhoto 8.jpg after ALL"), s.DeleteUserPhoto(1, QStringLiteral("8.jpg")));

    // Downloads the punches loaded before the walk, one line per record with every field. It
    // reuses a, m, d, h, mi and se from the earlier time read.
    t.Anotar(QStringLiteral("ReadAttendanceLog"), s.ReadAttendanceLog(1));
    int verify = 0, inout = 0, work = 0;
    while (s.NextAttendanceRecord(1, texto, verify, inout, a, m, d, h, mi, se, work)) {
        t.Anotar(QStringLiteral("NextAttendanceRecord"), true,
                 {texto, QString::number(verify), QString::number(inout), QString::number(a),
                  QString::number(m), QString::number(d), QString::number(h), QString::number(mi),
                  QString::number(se), QString::number(work)});
    }
    t.Anotar(QStringLiteral("ReadOperationLog"), s.ReadOperationLog(1));
    // Operation records are joined into one line, each shown as man:term/p1/p2. The line is marked
    // true because no single call result applies to it.
    QStringList manipulaciones;
    int term = 0, enr = 0, p4 = 0, p1 = 0, p2 = 0, man = 0, p3 = 0;
    while (s.NextOperationRecord(1, term, enr, p4, p1, p2, man, p3, a, m, d, h, mi, se))
        manipulaciones << QStringLiteral("%1:%2/%3/%4").arg(man).arg(term).arg(p1).arg(p2);
    t.Anotar(QStringLiteral("operation log"), true, manipulaciones);

    t.Anotar(QStringLiteral("EnableDevice false"), s.EnableDevice(1, false));
    t.Anotar(QStringLiteral("EnableDevice true"), s.EnableDevice(1, true));
    t.Anotar(QStringLiteral("RefreshData"), s.RefreshData(1));
    t.Anotar(QStringLiteral("Beep"), s.Beep(100));
    t.Anotar(QStringLiteral("Beep -1"), s.Beep(-1));
    t.Anotar(QStringLiteral("StartIdentify"), s.StartIdentify());
    t.Anotar(QStringLiteral("CancelOperation"), s.CancelOperation());

    // ancho starts at 80 and the buffer at 524288 bytes. The line records the width and height
    // returned, the buffer's size after the call and the size of the BMP written, so any resizing
    // shows up.
    int ancho = 80, alto = 0;
    QByteArray imagen(524288, '\0');
    const QString bmp = carpeta.filePath(QStringLiteral("fp.bmp"));
    const bool capturada = s.CaptureImage(true, ancho, alto, imagen, bmp);
    t.Anotar(QStringLiteral("CaptureImage"), capturada,
             {QString::number(ancho), QString::number(alto), QString::number(imagen.size()),
              QString::number(QFile(bmp).size())});

    // The file name has a space. The walk backs up, clears with flag 4, lists users, restores and
    // lists again, so a restore that misses users shows as different NextUser lines. A plain-text
    // file, a missing file and a missing folder then test the refusals.
    const QString respaldo = carpeta.filePath(QStringLiteral("reloj completo.bak"));
    t.Anotar(QStringLiteral("BackupData"), s.BackupData(respaldo));
    t.Anotar(QStringLiteral("ClearData 4"), s.ClearData(1, 4));
    LeerUsuarios(s, t);
    t.Anotar(QStringLiteral("RestoreData"), s.RestoreData(respaldo));
    LeerUsuarios(s, t);
    EscribirArchivo(carpeta.filePath(QStringLiteral("basura.bak")), QByteArray("QUILRESP but not really"));
    t.Anotar(QStringLiteral("RestoreData garbage"), s.RestoreData(carpeta.filePath(QStringLiteral("basura.bak"))));
    t.Anotar(QStringLiteral("RestoreData missing"), s.RestoreData(carpeta.filePath(QStringLiteral("none.bak"))));
    t.Anotar(QStringLiteral("BackupData into a missing folder"),
             s.BackupData(carpeta.filePath(QStringLiteral("no/such/folder/x.bak"))));

    // Status 1 is read again after the administrators are cleared, so it can be compared with its
    // value earlier in the walk.
    t.Anotar(QStringLiteral("ClearAdministrators"), s.ClearAdministrators(1));
    r = s.GetDeviceStatus(1, 1, v);
    t.Anotar(QStringLiteral("GetDeviceStatus 1"), r, {QString::number(v)});
    // Deletes with different second arguments, repeats one deletion, then lists the users to show
    // who is left.
    t.Anotar(QStringLiteral("DeleteUser 007 10"), s.DeleteUser(1, QStringLiteral("007"), 10));
    t.Anotar(QStringLiteral("DeleteUser 8 12"), s.DeleteUser(1, QStringLiteral("8"), 12));
    t.Anotar(QStringLiteral("DeleteUser 8 12 again"), s.DeleteUser(1, QStringLiteral("8"), 12));
    t.Anotar(QStringLiteral("DeleteUser 007 13"), s.DeleteUser(1, QStringLiteral("007"), 13));
    LeerUsuarios(s, t);
    for (int flag : {0, 5, 2, 1, 3})
        t.Anotar(QStringLiteral("ClearData %1").arg(flag), s.ClearData(1, flag));
    t.Anotar(QStringLiteral("ClearOperationLog"), s.ClearOperationLog(1));
    t.Anotar(QStringLiteral("ClearAttendanceLog"), s.ClearAttendanceLog(1));
    r = s.GetDeviceStatus(1, 6, v);
    t.Anotar(QStringLiteral("GetDeviceStatus 6"), r, {QString::number(v)});
    // The second Disconnect, on an SDK that is already closed, is not recorded; the walk only
    // needs it to return.
    s.Disconnect();
    t.Anotar(QStringLiteral("GetDeviceInfo after Disconnect"), s.GetDeviceInfo(1, 2, v));
    s.Disconnect();
    return t.FLineas;
}
