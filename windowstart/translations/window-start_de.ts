<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>StartTexts</name>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Geben Sie „%1 --help“ ein, um weitere Informationen zu erhalten.</translation>
    </message>
    <message>
        <source>%1: standard output: %2</source>
        <translation>%1: Standardausgabe: %2</translation>
    </message>
    <message>
        <source>Describe the program and its options</source>
        <translation>Das Programm und seine Optionen beschreiben</translation>
    </message>
    <message>
        <source>Write the program&apos;s version</source>
        <translation>Die Version des Programms schreiben</translation>
    </message>
    <message>
        <source>%1: no such option</source>
        <translation>%1: keine solche Option</translation>
    </message>
    <message>
        <source>%1: not understood</source>
        <translation>%1: nicht zu verstehen</translation>
    </message>
    <message>
        <source>DISPLAY is not set</source>
        <translation>DISPLAY ist nicht gesetzt</translation>
    </message>
    <message>
        <source>no X server answers at %1</source>
        <translation>unter %1 antwortet kein X-Server</translation>
    </message>
    <message>
        <source>the window system %1 does not start</source>
        <translation>das Fenstersystem %1 startet nicht</translation>
    </message>
    <message>
        <source>%1: cannot open the display (%2)</source>
        <translation>%1: die Anzeige lässt sich nicht öffnen (%2)</translation>
    </message>
</context>
</TS>
