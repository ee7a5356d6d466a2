#pragma once

#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// A member of a zip archive (an .xlsx workbook) as text.
inline QString LeerDeZip(const QString& AZip, const QString& AMiembro)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), AZip, AMiembro});
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// One cell of a workbook as a spreadsheet program reads it: its kind ("n" a number, "s" or
// "inlineStr" a text, empty when the cell is not there), its value as written and the number
// format its style gives it ("General" when none).
struct TCeldaLibro {
    QString Tipo;
    QString Valor;
    QString Formato;
};

// A minimal reader of .xlsx workbooks for tests: enough of the sheet, shared strings and
// styles to tell a number with a format from a text.
class TLibroPrueba {
public:
    explicit TLibroPrueba(const QString& ALibro) : FLibro(ALibro)
    {
        QXmlStreamReader libro(LeerDeZip(ALibro, QStringLiteral("xl/workbook.xml")));
        while (!libro.atEnd()) {
            libro.readNext();
            if (libro.isStartElement() && libro.name() == QLatin1String("sheet"))
                FHojas << libro.attributes().value(QLatin1String("name")).toString();
        }
        LeerTextosCompartidos();
        LeerFormatos();
    }

    const QStringList& Hojas() const { return FHojas; }

    TCeldaLibro Celda(const QString& AHoja, const QString& ACelda) const
    {
        const int hoja = FHojas.indexOf(AHoja);
        if (hoja < 0)
            return {};
        QXmlStreamReader xml(LeerDeZip(FLibro, QStringLiteral("xl/worksheets/sheet%1.xml").arg(hoja + 1)));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("c")
                && xml.attributes().value(QLatin1String("r")) == ACelda)
                return LeerCelda(xml);
        }
        return {};
    }

private:
    TCeldaLibro LeerCelda(QXmlStreamReader& AXml) const
    {
        TCeldaLibro celda;
        const QString tipo = AXml.attributes().value(QLatin1String("t")).toString();
        celda.Tipo = tipo.isEmpty() ? QStringLiteral("n") : tipo;
        celda.Formato = FFormatos.value(AXml.attributes().value(QLatin1String("s")).toInt(), QStringLiteral("General"));
        while (!(AXml.isEndElement() && AXml.name() == QLatin1String("c")) && !AXml.atEnd()) {
            AXml.readNext();
            if (AXml.isStartElement() && (AXml.name() == QLatin1String("v") || AXml.name() == QLatin1String("t")))
                celda.Valor = AXml.readElementText();
        }
        if (celda.Tipo == QLatin1String("s"))
            celda.Valor = FTextos.value(celda.Valor.toInt());
        return celda;
    }

    void LeerTextosCompartidos()
    {
        QXmlStreamReader xml(LeerDeZip(FLibro, QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                FTextos << xml.readElementText();
        }
    }

    // Styles by position in cellXfs, each with the code of its number format.
    void LeerFormatos()
    {
        const QHash<int, QString> integrados{{0, QStringLiteral("General")}, {1, QStringLiteral("0")},
                                             {14, QStringLiteral("m/d/yyyy")}, {20, QStringLiteral("h:mm")},
                                             {21, QStringLiteral("h:mm:ss")}, {46, QStringLiteral("[h]:mm:ss")}};
        QHash<int, QString> codigos = integrados;
        QXmlStreamReader xml(LeerDeZip(FLibro, QStringLiteral("xl/styles.xml")));
        bool enCeldas = false;
        int estilo = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
                codigos.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                               xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.name() == QLatin1String("cellXfs"))
                enCeldas = xml.isStartElement();
            else if (enCeldas && xml.isStartElement() && xml.name() == QLatin1String("xf"))
                FFormatos.insert(estilo++, codigos.value(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                                                         QStringLiteral("General")));
        }
    }

    QString FLibro;
    QStringList FHojas;
    QStringList FTextos;
    QHash<int, QString> FFormatos;
};
