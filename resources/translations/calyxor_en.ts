<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Localizable</name>
    <message id="ID">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="Insert_action">
        <source>Insert_action</source>
        <translation>Insert action</translation>
    </message>
    <message id="Off">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="On">
        <source>On</source>
        <translation>On</translation>
    </message>
    <message id="Ravik">
        <source>Ravik</source>
        <translation>Ravik</translation>
    </message>
    <message id="Serial Port">
        <source>Serial Port</source>
        <translation>Serial port</translation>
    </message>
    <message id="Serial Port Connected">
        <source>Serial Port Connected</source>
        <translation>Serial port connected</translation>
    </message>
    <message id="Serial Port Disconnected">
        <source>Serial Port Disconnected</source>
        <translation>Serial port disconnected</translation>
    </message>
    <message id="Serial port %@ was connected to your computer.">
        <source>Serial port %@ was connected to your computer.</source>
        <translation>The serial port %@ was connected to your computer.</translation>
    </message>
    <message id="Serial port %@ was disconnected from your computer.">
        <source>Serial port %@ was disconnected from your computer.</source>
        <translation>The serial port %@ was disconnected from your computer.</translation>
    </message>
    <message id="USB-HID">
        <source>USB-HID</source>
        <translation>USB-HID</translation>
    </message>
    <message id="USB-HID %@ was connected to your computer.">
        <source>USB-HID %@ was connected to your computer.</source>
        <translation>The controller board %@ was connected to your computer.</translation>
    </message>
    <message id="USB-HID %@ was disconnected from your computer.">
        <source>USB-HID %@ was disconnected from your computer.</source>
        <translation>The controller board %@ was disconnected from your computer.</translation>
    </message>
    <message id="USB-HID Connected">
        <source>USB-HID Connected</source>
        <translation>Controller board connected</translation>
    </message>
    <message id="USB-HID Disconnected">
        <source>USB-HID Disconnected</source>
        <translation>Controller board disconnected</translation>
    </message>
    <message id="action">
        <source>action</source>
        <translation>Action</translation>
    </message>
    <message id="action_group">
        <source>action_group</source>
        <translation>Action group</translation>
    </message>
    <message id="action_list">
        <source>action_list</source>
        <translation>Action list</translation>
    </message>
    <message id="action_time">
        <source>action_time</source>
        <translation>Action time (ms)</translation>
    </message>
    <message id="actions_max_ravik_tips">
        <source>actions_max_ravik_tips</source>
        <translation>An action group can hold at most 1020 actions. Remove some actions before downloading.</translation>
    </message>
    <message id="actions_max_tips">
        <source>actions_max_tips</source>
        <translation>An action group can hold at most 510 actions. Remove some actions before downloading.</translation>
    </message>
    <message id="add_action">
        <source>add_action</source>
        <translation>Add action</translation>
    </message>
    <message id="add_action_first">
        <source>add_action_first</source>
        <translation>There are no actions to download. Add actions first.</translation>
    </message>
    <message id="add_action_first_mass">
        <source>add_action_first_mass</source>
        <translation>No action files are open. Open the action files to download first.</translation>
    </message>
    <message id="add_action_tips">
        <source>add_action_tips</source>
        <translation>The action list is empty. Add an action first.</translation>
    </message>
    <message id="all_erase">
        <source>all_erase</source>
        <translation>Erase all</translation>
    </message>
    <message id="angle">
        <source>angle</source>
        <translation>Angle range</translation>
    </message>
    <message id="angle_max">
        <source>angle_max</source>
        <translation>Highest angle</translation>
    </message>
    <message id="angle_min">
        <source>angle_min</source>
        <translation>Lowest angle</translation>
    </message>
    <message id="backward">
        <source>backward</source>
        <translation>B</translation>
    </message>
    <message id="baudrate">
        <source>baudrate</source>
        <translation>Baud rate</translation>
    </message>
    <message id="button_discard">
        <source>button_discard</source>
        <translation>Discard</translation>
    </message>
    <message id="button_save">
        <source>button_save</source>
        <translation>Save</translation>
    </message>
    <message id="cancel">
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="changes_from_previous">
        <source>changes_from_previous</source>
        <translation>Changes from the action before: %1</translation>
    </message>
    <message id="close_window">
        <source>close_window</source>
        <translation>Close window</translation>
    </message>
    <message id="comfirm">
        <source>comfirm</source>
        <translation>OK</translation>
    </message>
    <message id="comfirm_all_erase">
        <source>comfirm_all_erase</source>
        <translation>Erase all action groups from the controller board?</translation>
    </message>
    <message id="comfirm_single_erase">
        <source>comfirm_single_erase</source>
        <translation>Erase this action group from the controller board?</translation>
    </message>
    <message id="connect_ravik">
        <source>connect_ravik</source>
        <translation>Not every servo of Ravik answered. Check that all 16 servos are connected and read again.</translation>
    </message>
    <message id="connect_robot">
        <source>connect_robot</source>
        <translation>The controller board is not connected. Connect it by USB first.</translation>
    </message>
    <message id="copy_action">
        <source>copy_action</source>
        <translation>Copy action</translation>
    </message>
    <message id="copy_action_down">
        <source>copy_action_down</source>
        <translation>Paste below</translation>
    </message>
    <message id="copy_action_up">
        <source>copy_action_up</source>
        <translation>Paste above</translation>
    </message>
    <message id="copy_action_update">
        <source>copy_action_update</source>
        <translation>Paste and replace</translation>
    </message>
    <message id="copy_all_as_text">
        <source>copy_all_as_text</source>
        <translation>Copy all as text</translation>
    </message>
    <message id="copy_as_text">
        <source>copy_as_text</source>
        <translation>Copy as text</translation>
    </message>
    <message id="cur_position">
        <source>cur_position</source>
        <translation>Current position</translation>
    </message>
    <message id="cur_temperature">
        <source>cur_temperature</source>
        <translation>Current temperature</translation>
    </message>
    <message id="cur_voltage">
        <source>cur_voltage</source>
        <translation>Current voltage</translation>
    </message>
    <message id="default">
        <source>default</source>
        <translation>Default</translation>
    </message>
    <message id="delete_action">
        <source>delete_action</source>
        <translation>Delete action</translation>
    </message>
    <message id="deviation">
        <source>deviation</source>
        <translation>Deviation</translation>
    </message>
    <message id="download">
        <source>download</source>
        <translation>Download</translation>
    </message>
    <message id="download_dev_tips">
        <source>download_dev_tips</source>
        <translation>Store the current deviations permanently in the servos?</translation>
    </message>
    <message id="download_deviation">
        <source>download_deviation</source>
        <translation>Download deviation</translation>
    </message>
    <message id="download_no_answer">
        <source>download_no_answer</source>
        <translation>The board stopped answering, so the download was ended. Check the connection and download the action group again.</translation>
    </message>
    <message id="download_success">
        <source>download_success</source>
        <translation>Download complete.</translation>
    </message>
    <message id="erase_fail">
        <source>erase_fail</source>
        <translation>Erasing failed. Check the connection to the controller board and try again.</translation>
    </message>
    <message id="erase_success">
        <source>erase_success</source>
        <translation>Erased successfully.</translation>
    </message>
    <message id="file_damage">
        <source>file_damage</source>
        <translation>This is not an action file. Only .rob files can be opened.</translation>
    </message>
    <message id="file_error">
        <source>file_error</source>
        <translation>Some files were skipped. Each file name must start with its action group number (0 to 230) followed by 号 or 號, for example 12号.rob.</translation>
    </message>
    <message id="file_not_saved">
        <source>file_not_saved</source>
        <translation>%1 could not be saved: %2</translation>
    </message>
    <message id="file_reason_not_regular">
        <source>file_reason_not_regular</source>
        <translation>it is a folder, a pipe or a device, not a file</translation>
    </message>
    <message id="file_unreadable">
        <source>file_unreadable</source>
        <translation>%1 was not opened: %2.</translation>
    </message>
    <message id="forward">
        <source>forward</source>
        <translation>F</translation>
    </message>
    <message id="integrate_action">
        <source>integrate_action</source>
        <translation>Merge file</translation>
    </message>
    <message id="inward">
        <source>inward</source>
        <translation>I</translation>
    </message>
    <message id="is_file_ravik">
        <source>is_file_ravik</source>
        <translation>This is not an action file for Ravik: its actions must use all 16 servos.</translation>
    </message>
    <message id="language">
        <source>language</source>
        <translation>Language</translation>
    </message>
    <message id="led_control">
        <source>led_control</source>
        <translation>LED control</translation>
    </message>
    <message id="led_state_off">
        <source>led_state_off</source>
        <translation>Off</translation>
    </message>
    <message id="led_state_on">
        <source>led_state_on</source>
        <translation>On</translation>
    </message>
    <message id="led_warning">
        <source>led_warning</source>
        <translation>LED alarm</translation>
    </message>
    <message id="loop">
        <source>loop</source>
        <translation>Loop</translation>
    </message>
    <message id="mass_cancel">
        <source>mass_cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="mass_download">
        <source>mass_download</source>
        <translation>Start download</translation>
    </message>
    <message id="mass_download_Tips">
        <source>mass_download_Tips</source>
        <translation>Batch download</translation>
    </message>
    <message id="mass_download_cancelled">
        <source>mass_download_cancelled</source>
        <translation>Download cancelled at %1. Action group %2 is incomplete on the board: download it again before running it. The groups before it were downloaded.</translation>
    </message>
    <message id="mass_download_failed">
        <source>mass_download_failed</source>
        <translation>The download stopped at %1: the board did not take action group %2. The groups before it were downloaded; check the connection and download from %1 again.</translation>
    </message>
    <message id="mass_file_empty">
        <source>mass_file_empty</source>
        <translation>These files hold no actions and were not taken: %1</translation>
    </message>
    <message id="mass_file_too_long">
        <source>mass_file_too_long</source>
        <translation>These files hold more than %2 actions, more than a group takes, and were not taken: %1</translation>
    </message>
    <message id="mass_groups">
        <source>mass_groups</source>
        <translation>Action groups of the opened files</translation>
    </message>
    <message id="mass_open">
        <source>mass_open</source>
        <translation>Open files</translation>
    </message>
    <message id="mass_progress_description">
        <source>mass_progress_description</source>
        <translation>File %1 of %2, %3, action group %4, step %5 of %6</translation>
    </message>
    <message id="mass_step">
        <source>mass_step</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message id="minimize_window">
        <source>minimize_window</source>
        <translation>Minimize window</translation>
    </message>
    <message id="modify_erro">
        <source>modify_erro</source>
        <translation>Invalid entry. Times are whole numbers of milliseconds, positions whole numbers from 0 to 1000, and servo IDs cannot be changed.</translation>
    </message>
    <message id="motor_mode">
        <source>motor_mode</source>
        <translation>Motor mode</translation>
    </message>
    <message id="motor_mode_comfire">
        <source>motor_mode_comfire</source>
        <translation>The servo is running in motor mode. Stop the servo and switch screens?</translation>
    </message>
    <message id="motor_off">
        <source>motor_off</source>
        <translation>Motors off</translation>
    </message>
    <message id="motor_off_tips">
        <source>motor_off_tips</source>
        <translation>The motors of the shown servos will be switched off so that they can be turned by hand. Hold the robot so that it does not fall.</translation>
    </message>
    <message id="motor_stop_failed">
        <source>motor_stop_failed</source>
        <translation>The motor could not be stopped: the stop could not be sent to the board. Check the USB connection and try again.</translation>
    </message>
    <message id="motor_stop_pending">
        <source>motor_stop_pending</source>
        <translation>The board is not connected, so the stop could not be sent: the servo may still be turning. It will be stopped as soon as the board is connected again.</translation>
    </message>
    <message id="music_open">
        <source>music_open</source>
        <translation>Open music</translation>
    </message>
    <message id="music_pause">
        <source>music_pause</source>
        <translation>Pause music</translation>
    </message>
    <message id="music_play">
        <source>music_play</source>
        <translation>Play music</translation>
    </message>
    <message id="music_stop">
        <source>music_stop</source>
        <translation>Stop music</translation>
    </message>
    <message id="music_switch">
        <source>music_switch</source>
        <translation>Music along with the run</translation>
    </message>
    <message id="no_changes">
        <source>no_changes</source>
        <translation>(no change)</translation>
    </message>
    <message id="normal_mode">
        <source>normal_mode</source>
        <translation>Normal mode</translation>
    </message>
    <message id="open_action">
        <source>open_action</source>
        <translation>Open file</translation>
    </message>
    <message id="operation_fail">
        <source>operation_fail</source>
        <translation>This cannot be done while the serial port is open. Close the serial port first.</translation>
    </message>
    <message id="outward">
        <source>outward</source>
        <translation>O</translation>
    </message>
    <message id="over_heat">
        <source>over_heat</source>
        <translation>Over-temperature</translation>
    </message>
    <message id="over_position">
        <source>over_position</source>
        <translation>Stall</translation>
    </message>
    <message id="over_voltage">
        <source>over_voltage</source>
        <translation>Over-voltage</translation>
    </message>
    <message id="paste_no_actions">
        <source>paste_no_actions</source>
        <translation>The clipboard holds no actions to paste. Copy rows of a spreadsheet with the columns number, time, ID:1 … first.</translation>
    </message>
    <message id="paste_refused">
        <source>paste_refused</source>
        <translation>Nothing was pasted. %1</translation>
    </message>
    <message id="paste_text">
        <source>paste_text</source>
        <translation>Paste text as new actions</translation>
    </message>
    <message id="play_action">
        <source>play_action</source>
        <translation>Play action %1</translation>
    </message>
    <message id="play_music">
        <source>play_music</source>
        <translation>Music</translation>
    </message>
    <message id="position">
        <source>position</source>
        <translation>Position</translation>
    </message>
    <message id="position_field">
        <source>position_field</source>
        <translation>Position, number field</translation>
    </message>
    <message id="position_slider">
        <source>position_slider</source>
        <translation>Position, slider</translation>
    </message>
    <message id="progress">
        <source>progress</source>
        <translation>Downloading…</translation>
    </message>
    <message id="quit_save_during_run">
        <source>quit_save_during_run</source>
        <translation>The actions in “%1” cannot be saved while they run online. Stop the run, then quit again.</translation>
    </message>
    <message id="quit_unsaved_both">
        <source>quit_unsaved_both</source>
        <translation>The actions in “%1” and in “%2” are not saved. Save them before Calyxor quits?</translation>
    </message>
    <message id="quit_unsaved_one">
        <source>quit_unsaved_one</source>
        <translation>The actions in “%1” are not saved. Save them before Calyxor quits?</translation>
    </message>
    <message id="ravik_dir_back">
        <source>ravik_dir_back</source>
        <translation>B</translation>
    </message>
    <message id="ravik_dir_front">
        <source>ravik_dir_front</source>
        <translation>F</translation>
    </message>
    <message id="ravik_dir_in">
        <source>ravik_dir_in</source>
        <translation>I</translation>
    </message>
    <message id="ravik_dir_out">
        <source>ravik_dir_out</source>
        <translation>O</translation>
    </message>
    <message id="read">
        <source>read</source>
        <translation>Read</translation>
    </message>
    <message id="read_angle">
        <source>read_angle</source>
        <translation>Read positions</translation>
    </message>
    <message id="read_angle_erro">
        <source>read_angle_erro</source>
        <translation>These servos did not report a position:</translation>
    </message>
    <message id="read_dev_erro">
        <source>read_dev_erro</source>
        <translation>These servos did not report a deviation:</translation>
    </message>
    <message id="read_dev_first">
        <source>read_dev_first</source>
        <translation>Read the servos&apos; deviations before adjusting them?</translation>
    </message>
    <message id="read_dev_tips">
        <source>read_dev_tips</source>
        <translation>Read the deviations of the shown servos.</translation>
    </message>
    <message id="read_deviation">
        <source>read_deviation</source>
        <translation>Read deviation</translation>
    </message>
    <message id="read_status">
        <source>read_status</source>
        <translation>Servo status</translation>
    </message>
    <message id="read_success">
        <source>read_success</source>
        <translation>Read successfully.</translation>
    </message>
    <message id="read_timeout">
        <source>read_timeout</source>
        <translation>Reading from the servo timed out.</translation>
    </message>
    <message id="redo">
        <source>redo</source>
        <translation>Redo</translation>
    </message>
    <message id="replace_deviation">
        <source>replace_deviation</source>
        <translation>The deviations read from the servos will replace the ones shown. Continue?</translation>
    </message>
    <message id="reset_dev_tips">
        <source>reset_dev_tips</source>
        <translation>Show 0 as every servo&apos;s deviation. Nothing is sent to the servos.</translation>
    </message>
    <message id="reset_deviation">
        <source>reset_deviation</source>
        <translation>Reset deviation</translation>
    </message>
    <message id="reset_servo">
        <source>reset_servo</source>
        <translation>Reset servos</translation>
    </message>
    <message id="rest_icon">
        <source>rest_icon</source>
        <translation>Reset layout</translation>
    </message>
    <message id="run_action">
        <source>run_action</source>
        <translation>Run group</translation>
    </message>
    <message id="run_online">
        <source>run_online</source>
        <translation>Run online</translation>
    </message>
    <message id="run_over">
        <source>run_over</source>
        <translation>The run is finished.</translation>
    </message>
    <message id="save_action">
        <source>save_action</source>
        <translation>Save file</translation>
    </message>
    <message id="save_dev_tips">
        <source>save_dev_tips</source>
        <translation>Store the current deviations permanently in the shown servos.</translation>
    </message>
    <message id="save_file_tips">
        <source>save_file_tips</source>
        <translation>Remember to save your actions!</translation>
    </message>
    <message id="select_all">
        <source>select_all</source>
        <translation>Select all</translation>
    </message>
    <message id="select_none">
        <source>select_none</source>
        <translation>Select none</translation>
    </message>
    <message id="send_fail">
        <source>send_fail</source>
        <translation>The command could not be sent to the controller board. Check the USB connection.</translation>
    </message>
    <message id="serial_open_failed">
        <source>serial_open_failed</source>
        <translation>The serial port %1 could not be opened (%2). Check that no other program is using it and that your user is in the dialout group, then try again.</translation>
    </message>
    <message id="servo_adjust">
        <source>servo_adjust</source>
        <translation>Servo tool</translation>
    </message>
    <message id="servo_deviation">
        <source>servo_deviation</source>
        <translation>Servo deviation</translation>
    </message>
    <message id="servo_id_change_confirm">
        <source>servo_id_change_confirm</source>
        <translation>The servo on the bus has the ID %1. Give it the ID %2? It then answers only to the new ID.</translation>
    </message>
    <message id="servo_id_invalid">
        <source>servo_id_invalid</source>
        <translation>The servo ID must be a whole number from 1 to 40. Nothing was written.</translation>
    </message>
    <message id="servo_limits_invalid">
        <source>servo_limits_invalid</source>
        <translation>Each minimum must be below its maximum, within the slider's range (angle 0–1000, voltage 4.5–14.0 V, temperature 50–100 ℃). Nothing was written.</translation>
    </message>
    <message id="servo_mode">
        <source>servo_mode</source>
        <translation>Servo mode</translation>
    </message>
    <message id="servo_panel">
        <source>servo_panel</source>
        <translation>Servos</translation>
    </message>
    <message id="servo_test">
        <source>servo_test</source>
        <translation>Servo test</translation>
    </message>
    <message id="set">
        <source>set</source>
        <translation>Write</translation>
    </message>
    <message id="set_complete">
        <source>set_complete</source>
        <translation>Settings written</translation>
    </message>
    <message id="set_failed">
        <source>set_failed</source>
        <translation>The servo did not confirm the settings: reading them back showed other values, or no answer came. Read the servo and try again.</translation>
    </message>
    <message id="settings">
        <source>settings</source>
        <translation>Writing settings…</translation>
    </message>
    <message id="sheet_bad_cell">
        <source>sheet_bad_cell</source>
        <translation>Row %1, column %2 (%3): %4.</translation>
    </message>
    <message id="sheet_bad_row">
        <source>sheet_bad_row</source>
        <translation>Row %1: %2.</translation>
    </message>
    <message id="sheet_file_empty">
        <source>sheet_file_empty</source>
        <translation>%1 holds no actions.</translation>
    </message>
    <message id="sheet_file_not_saved">
        <source>sheet_file_not_saved</source>
        <translation>%1 was not saved: a spreadsheet cannot hold these actions as they are (a time or a position outside what the table takes). Save them as an action file (.rob) instead.</translation>
    </message>
    <message id="sheet_file_not_text">
        <source>sheet_file_not_text</source>
        <translation>%1 was not opened: row %2 is not valid %3.</translation>
    </message>
    <message id="sheet_file_refused">
        <source>sheet_file_refused</source>
        <translation>%1 was not opened. %2</translation>
    </message>
    <message id="sheet_file_unreadable">
        <source>sheet_file_unreadable</source>
        <translation>%1 cannot be read as a spreadsheet: it cannot be opened, is too long or is not text.</translation>
    </message>
    <message id="sheet_reason_bad_position">
        <source>sheet_reason_bad_position</source>
        <translation>“%1” is not a position: write a whole number from 0 to 1000</translation>
    </message>
    <message id="sheet_reason_bad_time">
        <source>sheet_reason_bad_time</source>
        <translation>“%1” is not a time: write whole milliseconds, for example 1000</translation>
    </message>
    <message id="sheet_reason_missing_position">
        <source>sheet_reason_missing_position</source>
        <translation>every servo of the robot needs a position</translation>
    </message>
    <message id="sheet_reason_missing_time">
        <source>sheet_reason_missing_time</source>
        <translation>the time is missing</translation>
    </message>
    <message id="sheet_reason_no_servo">
        <source>sheet_reason_no_servo</source>
        <translation>the action gives no servo a position</translation>
    </message>
    <message id="sheet_reason_quotes">
        <source>sheet_reason_quotes</source>
        <translation>a cell that starts with a quote must end with one</translation>
    </message>
    <message id="sheet_reason_too_long">
        <source>sheet_reason_too_long</source>
        <translation>The text is too long: a list holds at most %1 actions and %2 MiB of text.</translation>
    </message>
    <message id="sheet_reason_too_many_cells">
        <source>sheet_reason_too_many_cells</source>
        <translation>the row has more cells than the list has columns (%1)</translation>
    </message>
    <message id="sheet_reason_wrong_header">
        <source>sheet_reason_wrong_header</source>
        <translation>the header row must read number, time, ID:1, ID:2 and so on, one column for each servo of the list</translation>
    </message>
    <message id="show_changes_only">
        <source>show_changes_only</source>
        <translation>Show only what changes</translation>
    </message>
    <message id="single_erase">
        <source>single_erase</source>
        <translation>Erase group</translation>
    </message>
    <message id="single_servo_tips">
        <source>single_servo_tips</source>
        <translation>Connect only one servo to the controller board while using this tool.</translation>
    </message>
    <message id="soft_start">
        <source>soft_start</source>
        <translation>Soft start</translation>
    </message>
    <message id="soft_start_notice">
        <source>soft_start_notice</source>
        <translation>Soft start: the first step took %1 ms instead of %2 ms, so that no servo moved faster than %3 units per second.</translation>
    </message>
    <message id="soft_start_off">
        <source>soft_start_off</source>
        <translation>Off: the first step at its own time</translation>
    </message>
    <message id="soft_start_speed">
        <source>soft_start_speed</source>
        <translation>At most %1 units per second</translation>
    </message>
    <message id="soft_start_unread">
        <source>soft_start_unread</source>
        <translation>Soft start: the servos' positions could not be read, so the first step took %1 ms instead of %2 ms (the whole range at %3 units per second).</translation>
    </message>
    <message id="speed">
        <source>speed</source>
        <translation>Speed</translation>
    </message>
    <message id="speed_field">
        <source>speed_field</source>
        <translation>Speed, number field</translation>
    </message>
    <message id="speed_slider">
        <source>speed_slider</source>
        <translation>Speed, slider</translation>
    </message>
    <message id="status_icon_open">
        <source>status_icon_open</source>
        <translation>Open</translation>
    </message>
    <message id="status_icon_quit">
        <source>status_icon_quit</source>
        <translation>Quit</translation>
    </message>
    <message id="status_icon_running">
        <source>status_icon_running</source>
        <translation>Calyxor is running. Click to open its window.</translation>
    </message>
    <message id="stop">
        <source>stop</source>
        <translation>Stop</translation>
    </message>
    <message id="stop_run">
        <source>stop_run</source>
        <translation>The run was stopped because the controller board is not connected.</translation>
    </message>
    <message id="stop_running">
        <source>stop_running</source>
        <translation>Stop run</translation>
    </message>
    <message id="temperature">
        <source>temperature</source>
        <translation>Temperature limit</translation>
    </message>
    <message id="time">
        <source>time</source>
        <translation>Time (ms)</translation>
    </message>
    <message id="time_field">
        <source>time_field</source>
        <translation>Time (ms), number field</translation>
    </message>
    <message id="time_slider">
        <source>time_slider</source>
        <translation>Time (ms), slider</translation>
    </message>
    <message id="tip_with_key">
        <source>tip_with_key</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="total_time">
        <source>total_time</source>
        <translation>Total time</translation>
    </message>
    <message id="undo">
        <source>undo</source>
        <translation>Undo</translation>
    </message>
    <message id="update_action">
        <source>update_action</source>
        <translation>Update action</translation>
    </message>
    <message id="usb_no_access">
        <source>usb_no_access</source>
        <translation>A controller board is attached but cannot be opened (%1). Install the udev rule 70-calyxor.rules from Calyxor's packaging folder into /etc/udev/rules.d, then unplug the board and plug it in again.</translation>
    </message>
    <message id="usb_unusable">
        <source>usb_unusable</source>
        <translation>USB: no access</translation>
    </message>
    <message id="voltage">
        <source>voltage</source>
        <translation>Voltage range</translation>
    </message>
    <message id="voltage_max">
        <source>voltage_max</source>
        <translation>Highest voltage</translation>
    </message>
    <message id="voltage_min">
        <source>voltage_min</source>
        <translation>Lowest voltage</translation>
    </message>
    <message id="wait_timeout">
        <source>wait_timeout</source>
        <translation>The controller board did not answer in time.</translation>
    </message>
    <message id="was connected to your Mac.">
        <source>was connected to your Mac.</source>
        <translation>was connected to your computer.</translation>
    </message>
    <message id="was disconnected from your Mac.">
        <source>was disconnected from your Mac.</source>
        <translation>was disconnected from your computer.</translation>
    </message>
    <message id="wire_connect">
        <source>wire_connect</source>
        <translation>USB connected</translation>
    </message>
    <message id="wire_disconnect">
        <source>wire_disconnect</source>
        <translation>USB not connected</translation>
    </message>
    <message id="wireless_connect">
        <source>wireless_connect</source>
        <translation>Connect wireless</translation>
    </message>
    <message id="wireless_disconnect">
        <source>wireless_disconnect</source>
        <translation>Disconnect wireless</translation>
    </message>
    <message id="zoom_window">
        <source>zoom_window</source>
        <translation>Zoom window</translation>
    </message>
</context>
</TS>
