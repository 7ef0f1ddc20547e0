<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message id="comfirm">
        <source>comfirm</source>
        <translation>OK</translation>
    </message>
    <message id="cancel">
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="erase_fail">
        <source>erase_fail</source>
        <translation>Erasing failed. Check the connection to the controller board and try again.</translation>
    </message>
    <message id="send_fail">
        <source>send_fail</source>
        <translation>The command could not be sent to the controller board. Check the USB connection.</translation>
    </message>
    <message id="wait_timeout">
        <source>wait_timeout</source>
        <translation>The controller board did not answer in time.</translation>
    </message>
    <message id="read_timeout">
        <source>read_timeout</source>
        <translation>Reading from the servo timed out.</translation>
    </message>
    <message id="comfirm_single_erase">
        <source>comfirm_single_erase</source>
        <translation>Erase this action group from the controller board?</translation>
    </message>
    <message id="comfirm_all_erase">
        <source>comfirm_all_erase</source>
        <translation>Erase all action groups from the controller board?</translation>
    </message>
    <message id="USB-HID Connected">
        <source>USB-HID Connected</source>
        <translation>Controller board connected</translation>
    </message>
    <message id="USB-HID Disconnected">
        <source>USB-HID Disconnected</source>
        <translation>Controller board disconnected</translation>
    </message>
    <message id="USB-HID">
        <source>USB-HID</source>
        <translation>USB-HID</translation>
    </message>
    <message id="was connected to your Mac.">
        <source>was connected to your Mac.</source>
        <translation>was connected to your computer.</translation>
    </message>
    <message id="was disconnected from your Mac.">
        <source>was disconnected from your Mac.</source>
        <translation>was disconnected from your computer.</translation>
    </message>
    <message id="USB-HID %@ was connected to your computer.">
        <source>USB-HID %@ was connected to your computer.</source>
        <translation>The controller board %@ was connected to your computer.</translation>
    </message>
    <message id="USB-HID %@ was disconnected from your computer.">
        <source>USB-HID %@ was disconnected from your computer.</source>
        <translation>The controller board %@ was disconnected from your computer.</translation>
    </message>
</context>
</TS>
