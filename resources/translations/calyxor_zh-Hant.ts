<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Localizable</name>
    <message id="ID">
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message id="Insert_action">
        <source>Insert_action</source>
        <translation>插入動作</translation>
    </message>
    <message id="Off">
        <source>Off</source>
        <translation>關</translation>
    </message>
    <message id="On">
        <source>On</source>
        <translation>開</translation>
    </message>
    <message id="Ravik">
        <source>Ravik</source>
        <translation>Ravik</translation>
    </message>
    <message id="Serial Port">
        <source>Serial Port</source>
        <translation>序列埠</translation>
    </message>
    <message id="Serial Port Connected">
        <source>Serial Port Connected</source>
        <translation>序列埠已連線</translation>
    </message>
    <message id="Serial Port Disconnected">
        <source>Serial Port Disconnected</source>
        <translation>序列埠已中斷連線</translation>
    </message>
    <message id="USB-HID">
        <source>USB-HID</source>
        <translation>USB-HID</translation>
    </message>
    <message id="USB-HID %@ 已從您的電腦中斷連線。">
        <source>USB-HID %@ 已從您的電腦中斷連線。</source>
        <translation>控制板 %@ 已從您的電腦中斷連線。</translation>
    </message>
    <message id="USB-HID %@ 已連線到您的電腦。">
        <source>USB-HID %@ 已連線到您的電腦。</source>
        <translation>控制板 %@ 已連線到您的電腦。</translation>
    </message>
    <message id="USB-HID Connected">
        <source>USB-HID Connected</source>
        <translation>控制板已連線</translation>
    </message>
    <message id="USB-HID Disconnected">
        <source>USB-HID Disconnected</source>
        <translation>控制板已中斷連線</translation>
    </message>
    <message id="action">
        <source>action</source>
        <translation>動作</translation>
    </message>
    <message id="action_group">
        <source>action_group</source>
        <translation>動作組</translation>
    </message>
    <message id="action_list">
        <source>action_list</source>
        <translation>動作列表</translation>
    </message>
    <message id="action_time">
        <source>action_time</source>
        <translation>動作時間（毫秒）</translation>
    </message>
    <message id="actions_max_ravik_tips">
        <source>actions_max_ravik_tips</source>
        <translation>一個動作組最多只能有 1020 個動作，請先刪除部分動作再下載。</translation>
    </message>
    <message id="actions_max_tips">
        <source>actions_max_tips</source>
        <translation>一個動作組最多只能有 510 個動作，請先刪除部分動作再下載。</translation>
    </message>
    <message id="add_action">
        <source>add_action</source>
        <translation>新增動作</translation>
    </message>
    <message id="add_action_first">
        <source>add_action_first</source>
        <translation>沒有可下載的動作，請先新增動作。</translation>
    </message>
    <message id="add_action_first_mass">
        <source>add_action_first_mass</source>
        <translation>尚未開啟動作檔案，請先開啟要下載的動作檔案。</translation>
    </message>
    <message id="add_action_tips">
        <source>add_action_tips</source>
        <translation>動作列表是空的，請先新增動作。</translation>
    </message>
    <message id="all_erase">
        <source>all_erase</source>
        <translation>全部擦除</translation>
    </message>
    <message id="angle">
        <source>angle</source>
        <translation>角度範圍</translation>
    </message>
    <message id="angle_max">
        <source>angle_max</source>
        <translation>最大角度</translation>
    </message>
    <message id="angle_min">
        <source>angle_min</source>
        <translation>最小角度</translation>
    </message>
    <message id="backward">
        <source>backward</source>
        <translation>後</translation>
    </message>
    <message id="baudrate">
        <source>baudrate</source>
        <translation>鮑率</translation>
    </message>
    <message id="button_discard">
        <source>button_discard</source>
        <translation>不儲存</translation>
    </message>
    <message id="button_save">
        <source>button_save</source>
        <translation>儲存</translation>
    </message>
    <message id="cancel">
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message id="changes_from_previous">
        <source>changes_from_previous</source>
        <translation>相對上一動作的變化：%1</translation>
    </message>
    <message id="close_window">
        <source>close_window</source>
        <translation>關閉視窗</translation>
    </message>
    <message id="comfirm">
        <source>comfirm</source>
        <translation>確定</translation>
    </message>
    <message id="comfirm_all_erase">
        <source>comfirm_all_erase</source>
        <translation>確定要擦除控制板上的全部動作組嗎？</translation>
    </message>
    <message id="comfirm_single_erase">
        <source>comfirm_single_erase</source>
        <translation>確定要擦除控制板上的這個動作組嗎？</translation>
    </message>
    <message id="connect_ravik">
        <source>connect_ravik</source>
        <translation>Ravik 的伺服機未全部回應，請檢查 16 個伺服機是否都已連接，然後重新讀取。</translation>
    </message>
    <message id="connect_robot">
        <source>connect_robot</source>
        <translation>控制板未連線，請先以 USB 連接控制板。</translation>
    </message>
    <message id="copy_action">
        <source>copy_action</source>
        <translation>複製動作</translation>
    </message>
    <message id="copy_action_down">
        <source>copy_action_down</source>
        <translation>貼上至下方</translation>
    </message>
    <message id="copy_action_up">
        <source>copy_action_up</source>
        <translation>貼上至上方</translation>
    </message>
    <message id="copy_action_update">
        <source>copy_action_update</source>
        <translation>貼上並取代</translation>
    </message>
    <message id="copy_all_as_text">
        <source>copy_all_as_text</source>
        <translation>全部複製為文字</translation>
    </message>
    <message id="copy_as_text">
        <source>copy_as_text</source>
        <translation>複製為文字</translation>
    </message>
    <message id="cur_position">
        <source>cur_position</source>
        <translation>目前位置</translation>
    </message>
    <message id="cur_temperature">
        <source>cur_temperature</source>
        <translation>目前溫度</translation>
    </message>
    <message id="cur_voltage">
        <source>cur_voltage</source>
        <translation>目前電壓</translation>
    </message>
    <message id="default">
        <source>default</source>
        <translation>預設值</translation>
    </message>
    <message id="delete_action">
        <source>delete_action</source>
        <translation>刪除動作</translation>
    </message>
    <message id="deviation">
        <source>deviation</source>
        <translation>偏差</translation>
    </message>
    <message id="download">
        <source>download</source>
        <translation>下載</translation>
    </message>
    <message id="download_dev_tips">
        <source>download_dev_tips</source>
        <translation>確定要將目前的偏差永久儲存到伺服機中嗎？</translation>
    </message>
    <message id="download_deviation">
        <source>download_deviation</source>
        <translation>下載偏差</translation>
    </message>
    <message id="download_no_answer">
        <source>download_no_answer</source>
        <translation>控制板停止應答，下載已中止。請檢查連線後重新下載該動作組。</translation>
    </message>
    <message id="download_success">
        <source>download_success</source>
        <translation>下載完成。</translation>
    </message>
    <message id="erase_fail">
        <source>erase_fail</source>
        <translation>擦除失敗，請檢查與控制板的連線後重試。</translation>
    </message>
    <message id="erase_success">
        <source>erase_success</source>
        <translation>擦除成功。</translation>
    </message>
    <message id="file_damage">
        <source>file_damage</source>
        <translation>這不是動作檔案，只能開啟 .rob 檔案。</translation>
    </message>
    <message id="file_error">
        <source>file_error</source>
        <translation>部分檔案已略過。檔名必須以動作組編號（0 至 230）加「號」或「号」開頭，例如「12號.rob」。</translation>
    </message>
    <message id="file_not_saved">
        <source>file_not_saved</source>
        <translation>無法儲存 %1：%2</translation>
    </message>
    <message id="file_reason_not_regular">
        <source>file_reason_not_regular</source>
        <translation>它是資料夾、管道或裝置，而不是檔案</translation>
    </message>
    <message id="file_unreadable">
        <source>file_unreadable</source>
        <translation>未能開啟 %1：%2。</translation>
    </message>
    <message id="forward">
        <source>forward</source>
        <translation>前</translation>
    </message>
    <message id="integrate_action">
        <source>integrate_action</source>
        <translation>合併檔案</translation>
    </message>
    <message id="inward">
        <source>inward</source>
        <translation>內</translation>
    </message>
    <message id="is_file_ravik">
        <source>is_file_ravik</source>
        <translation>這不是 Ravik 的動作檔案：其中的動作必須用到全部 16 個伺服機。</translation>
    </message>
    <message id="language">
        <source>language</source>
        <translation>語言</translation>
    </message>
    <message id="led_control">
        <source>led_control</source>
        <translation>LED 控制</translation>
    </message>
    <message id="led_state_off">
        <source>led_state_off</source>
        <translation>關</translation>
    </message>
    <message id="led_state_on">
        <source>led_state_on</source>
        <translation>開</translation>
    </message>
    <message id="led_warning">
        <source>led_warning</source>
        <translation>LED 警示</translation>
    </message>
    <message id="loop">
        <source>loop</source>
        <translation>循環</translation>
    </message>
    <message id="mass_cancel">
        <source>mass_cancel</source>
        <translation>取消</translation>
    </message>
    <message id="mass_download">
        <source>mass_download</source>
        <translation>開始下載</translation>
    </message>
    <message id="mass_download_Tips">
        <source>mass_download_Tips</source>
        <translation>批次下載</translation>
    </message>
    <message id="mass_download_cancelled">
        <source>mass_download_cancelled</source>
        <translation>已在 %1 處取消下載。控制板上的動作組 %2 不完整，執行前請重新下載。之前的動作組已下載完成。</translation>
    </message>
    <message id="mass_download_failed">
        <source>mass_download_failed</source>
        <translation>下載在 %1 處中斷：控制板未接收動作組 %2。之前的動作組已下載完成；請檢查連線後從 %1 重新下載。</translation>
    </message>
    <message id="mass_file_empty">
        <source>mass_file_empty</source>
        <translation>以下檔案沒有動作，未載入：%1</translation>
    </message>
    <message id="mass_file_too_long">
        <source>mass_file_too_long</source>
        <translation>以下檔案的動作超過 %2 個，超出一個動作組的容量，未載入：%1</translation>
    </message>
    <message id="mass_groups">
        <source>mass_groups</source>
        <translation>已開啟檔案的動作組</translation>
    </message>
    <message id="mass_open">
        <source>mass_open</source>
        <translation>開啟檔案</translation>
    </message>
    <message id="mass_progress_description">
        <source>mass_progress_description</source>
        <translation>第 %1 個檔案，共 %2 個：%3，動作組 %4，第 %5 步，共 %6 步</translation>
    </message>
    <message id="mass_step">
        <source>mass_step</source>
        <translation>第 %1 步，共 %2 步</translation>
    </message>
    <message id="minimize_window">
        <source>minimize_window</source>
        <translation>最小化視窗</translation>
    </message>
    <message id="modify_erro">
        <source>modify_erro</source>
        <translation>輸入無效。時間須為整數（毫秒），位置須為 0 到 1000 的整數，且不能變更伺服機編號。</translation>
    </message>
    <message id="motor_mode">
        <source>motor_mode</source>
        <translation>馬達模式</translation>
    </message>
    <message id="motor_mode_comfire">
        <source>motor_mode_comfire</source>
        <translation>伺服機正在馬達模式下運轉。要停止伺服機並切換頁面嗎？</translation>
    </message>
    <message id="motor_off">
        <source>motor_off</source>
        <translation>伺服機卸力</translation>
    </message>
    <message id="motor_off_tips">
        <source>motor_off_tips</source>
        <translation>將關閉已顯示伺服機的馬達，之後可以用手轉動伺服機。請扶住機器人，以免摔倒。</translation>
    </message>
    <message id="motor_stop_failed">
        <source>motor_stop_failed</source>
        <translation>無法停止馬達：停止命令未能傳送到控制板。請檢查 USB 連線後重試。</translation>
    </message>
    <message id="motor_stop_pending">
        <source>motor_stop_pending</source>
        <translation>控制板未連線，停止命令無法傳送：伺服機可能仍在轉動。控制板重新連線後將立即停止它。</translation>
    </message>
    <message id="music_open">
        <source>music_open</source>
        <translation>打開音樂</translation>
    </message>
    <message id="music_pause">
        <source>music_pause</source>
        <translation>暫停音樂</translation>
    </message>
    <message id="music_play">
        <source>music_play</source>
        <translation>播放音樂</translation>
    </message>
    <message id="music_stop">
        <source>music_stop</source>
        <translation>停止音樂</translation>
    </message>
    <message id="music_switch">
        <source>music_switch</source>
        <translation>運行時播放音樂</translation>
    </message>
    <message id="no_changes">
        <source>no_changes</source>
        <translation>（無變化）</translation>
    </message>
    <message id="normal_mode">
        <source>normal_mode</source>
        <translation>一般模式</translation>
    </message>
    <message id="open_action">
        <source>open_action</source>
        <translation>開啟檔案</translation>
    </message>
    <message id="operation_fail">
        <source>operation_fail</source>
        <translation>序列埠已開啟，無法執行此操作。請先關閉序列埠。</translation>
    </message>
    <message id="outward">
        <source>outward</source>
        <translation>外</translation>
    </message>
    <message id="over_heat">
        <source>over_heat</source>
        <translation>過溫</translation>
    </message>
    <message id="over_position">
        <source>over_position</source>
        <translation>堵轉</translation>
    </message>
    <message id="over_voltage">
        <source>over_voltage</source>
        <translation>過壓</translation>
    </message>
    <message id="paste_no_actions">
        <source>paste_no_actions</source>
        <translation>剪貼簿中沒有可貼上的動作。請先從試算表複製含有 number、time、ID:1 … 欄的列。</translation>
    </message>
    <message id="paste_refused">
        <source>paste_refused</source>
        <translation>未貼上任何內容。%1</translation>
    </message>
    <message id="paste_text">
        <source>paste_text</source>
        <translation>將文字貼上為新動作</translation>
    </message>
    <message id="play_action">
        <source>play_action</source>
        <translation>播放動作 %1</translation>
    </message>
    <message id="play_music">
        <source>play_music</source>
        <translation>音樂</translation>
    </message>
    <message id="position">
        <source>position</source>
        <translation>位置</translation>
    </message>
    <message id="position_field">
        <source>position_field</source>
        <translation>位置輸入框</translation>
    </message>
    <message id="position_slider">
        <source>position_slider</source>
        <translation>位置滑桿</translation>
    </message>
    <message id="progress">
        <source>progress</source>
        <translation>正在下載…</translation>
    </message>
    <message id="quit_save_during_run">
        <source>quit_save_during_run</source>
        <translation>「%1」中的動作正在連線執行，無法儲存。請先停止執行，再結束。</translation>
    </message>
    <message id="quit_unsaved_both">
        <source>quit_unsaved_both</source>
        <translation>「%1」和「%2」中的動作尚未儲存。結束 Calyxor 前要儲存嗎？</translation>
    </message>
    <message id="quit_unsaved_one">
        <source>quit_unsaved_one</source>
        <translation>「%1」中的動作尚未儲存。結束 Calyxor 前要儲存嗎？</translation>
    </message>
    <message id="ravik_dir_back">
        <source>ravik_dir_back</source>
        <translation>後</translation>
    </message>
    <message id="ravik_dir_front">
        <source>ravik_dir_front</source>
        <translation>前</translation>
    </message>
    <message id="ravik_dir_in">
        <source>ravik_dir_in</source>
        <translation>內</translation>
    </message>
    <message id="ravik_dir_out">
        <source>ravik_dir_out</source>
        <translation>外</translation>
    </message>
    <message id="read">
        <source>read</source>
        <translation>讀取</translation>
    </message>
    <message id="read_angle">
        <source>read_angle</source>
        <translation>讀取位置</translation>
    </message>
    <message id="read_angle_erro">
        <source>read_angle_erro</source>
        <translation>以下伺服機未能讀取位置：</translation>
    </message>
    <message id="read_dev_erro">
        <source>read_dev_erro</source>
        <translation>以下伺服機未能讀取偏差：</translation>
    </message>
    <message id="read_dev_first">
        <source>read_dev_first</source>
        <translation>調整前要先讀取伺服機的偏差嗎？</translation>
    </message>
    <message id="read_dev_tips">
        <source>read_dev_tips</source>
        <translation>讀取已顯示伺服機的偏差。</translation>
    </message>
    <message id="read_deviation">
        <source>read_deviation</source>
        <translation>讀取偏差</translation>
    </message>
    <message id="read_status">
        <source>read_status</source>
        <translation>伺服機狀態</translation>
    </message>
    <message id="read_success">
        <source>read_success</source>
        <translation>讀取成功。</translation>
    </message>
    <message id="read_timeout">
        <source>read_timeout</source>
        <translation>讀取伺服機資料逾時。</translation>
    </message>
    <message id="redo">
        <source>redo</source>
        <translation>重做</translation>
    </message>
    <message id="replace_deviation">
        <source>replace_deviation</source>
        <translation>讀取的偏差將取代目前顯示的偏差，是否繼續？</translation>
    </message>
    <message id="reset_dev_tips">
        <source>reset_dev_tips</source>
        <translation>將所有伺服機的偏差顯示為 0，不會傳送給伺服機。</translation>
    </message>
    <message id="reset_deviation">
        <source>reset_deviation</source>
        <translation>偏差歸零</translation>
    </message>
    <message id="reset_servo">
        <source>reset_servo</source>
        <translation>伺服機復位</translation>
    </message>
    <message id="rest_icon">
        <source>rest_icon</source>
        <translation>重設版面</translation>
    </message>
    <message id="run_action">
        <source>run_action</source>
        <translation>執行動作組</translation>
    </message>
    <message id="run_online">
        <source>run_online</source>
        <translation>線上執行</translation>
    </message>
    <message id="run_over">
        <source>run_over</source>
        <translation>執行結束。</translation>
    </message>
    <message id="save_action">
        <source>save_action</source>
        <translation>儲存檔案</translation>
    </message>
    <message id="save_dev_tips">
        <source>save_dev_tips</source>
        <translation>將目前的偏差永久儲存到已顯示的伺服機中。</translation>
    </message>
    <message id="save_file_tips">
        <source>save_file_tips</source>
        <translation>別忘了儲存動作！</translation>
    </message>
    <message id="select_all">
        <source>select_all</source>
        <translation>全選</translation>
    </message>
    <message id="select_none">
        <source>select_none</source>
        <translation>全不選</translation>
    </message>
    <message id="send_fail">
        <source>send_fail</source>
        <translation>指令無法傳送到控制板，請檢查 USB 連線。</translation>
    </message>
    <message id="serial_open_failed">
        <source>serial_open_failed</source>
        <translation>無法開啟序列埠 %1（%2）。請確認沒有其他程式正在使用該序列埠，並且您的使用者屬於 dialout 群組，然後再試一次。</translation>
    </message>
    <message id="servo_adjust">
        <source>servo_adjust</source>
        <translation>伺服機調試</translation>
    </message>
    <message id="servo_deviation">
        <source>servo_deviation</source>
        <translation>伺服機偏差</translation>
    </message>
    <message id="servo_id_change_confirm">
        <source>servo_id_change_confirm</source>
        <translation>匯流排上的伺服機 ID 為 %1。要將其改為 %2 嗎？之後它只回應新的 ID。</translation>
    </message>
    <message id="servo_id_invalid">
        <source>servo_id_invalid</source>
        <translation>伺服機 ID 必須是 1 到 40 之間的整數。未寫入任何設定。</translation>
    </message>
    <message id="servo_limits_invalid">
        <source>servo_limits_invalid</source>
        <translation>每個最小值必須小於其最大值，並在滑桿範圍內（角度 0–1000，電壓 4.5–14.0 V，溫度 50–100 ℃）。未寫入任何設定。</translation>
    </message>
    <message id="servo_mode">
        <source>servo_mode</source>
        <translation>伺服機模式</translation>
    </message>
    <message id="servo_panel">
        <source>servo_panel</source>
        <translation>伺服機</translation>
    </message>
    <message id="servo_test">
        <source>servo_test</source>
        <translation>伺服機測試</translation>
    </message>
    <message id="set">
        <source>set</source>
        <translation>寫入</translation>
    </message>
    <message id="set_complete">
        <source>set_complete</source>
        <translation>設定已寫入</translation>
    </message>
    <message id="set_failed">
        <source>set_failed</source>
        <translation>伺服機未確認設定：回讀的數值不同，或沒有回應。請讀取伺服機後重試。</translation>
    </message>
    <message id="settings">
        <source>settings</source>
        <translation>正在寫入設定…</translation>
    </message>
    <message id="sheet_bad_cell">
        <source>sheet_bad_cell</source>
        <translation>第 %1 列，第 %2 欄（%3）：%4。</translation>
    </message>
    <message id="sheet_bad_row">
        <source>sheet_bad_row</source>
        <translation>第 %1 列：%2。</translation>
    </message>
    <message id="sheet_file_empty">
        <source>sheet_file_empty</source>
        <translation>%1 中沒有動作。</translation>
    </message>
    <message id="sheet_file_not_saved">
        <source>sheet_file_not_saved</source>
        <translation>%1 未儲存：試算表無法原樣儲存這些動作（有時間或位置超出表格允許的範圍）。請改存為動作檔（.rob）。</translation>
    </message>
    <message id="sheet_file_not_text">
        <source>sheet_file_not_text</source>
        <translation>未開啟 %1：第 %2 行不是有效的 %3 文字。</translation>
    </message>
    <message id="sheet_file_refused">
        <source>sheet_file_refused</source>
        <translation>未開啟 %1。%2</translation>
    </message>
    <message id="sheet_file_unreadable">
        <source>sheet_file_unreadable</source>
        <translation>無法將 %1 作為試算表讀取：檔案無法開啟、過長或不是文字。</translation>
    </message>
    <message id="sheet_reason_bad_position">
        <source>sheet_reason_bad_position</source>
        <translation>「%1」不是位置：請填寫 0 到 1000 的整數</translation>
    </message>
    <message id="sheet_reason_bad_time">
        <source>sheet_reason_bad_time</source>
        <translation>「%1」不是時間：請填寫整數毫秒，例如 1000</translation>
    </message>
    <message id="sheet_reason_missing_position">
        <source>sheet_reason_missing_position</source>
        <translation>機器人的每個伺服機都需要位置</translation>
    </message>
    <message id="sheet_reason_missing_time">
        <source>sheet_reason_missing_time</source>
        <translation>缺少時間</translation>
    </message>
    <message id="sheet_reason_no_servo">
        <source>sheet_reason_no_servo</source>
        <translation>此動作沒有給任何伺服機位置</translation>
    </message>
    <message id="sheet_reason_quotes">
        <source>sheet_reason_quotes</source>
        <translation>以引號開始的儲存格必須以引號結束</translation>
    </message>
    <message id="sheet_reason_too_long">
        <source>sheet_reason_too_long</source>
        <translation>文字太長：一個列表最多 %1 個動作、%2 MiB 文字。</translation>
    </message>
    <message id="sheet_reason_too_many_cells">
        <source>sheet_reason_too_many_cells</source>
        <translation>此列的儲存格多於列表的欄數（%1）</translation>
    </message>
    <message id="sheet_reason_wrong_header">
        <source>sheet_reason_wrong_header</source>
        <translation>標題列必須依序為 number、time、ID:1、ID:2 等，列表的每個伺服機一欄</translation>
    </message>
    <message id="show_changes_only">
        <source>show_changes_only</source>
        <translation>僅顯示變化</translation>
    </message>
    <message id="single_erase">
        <source>single_erase</source>
        <translation>擦除動作組</translation>
    </message>
    <message id="single_servo_tips">
        <source>single_servo_tips</source>
        <translation>使用本工具時，控制板上只能連接一個伺服機。</translation>
    </message>
    <message id="soft_start">
        <source>soft_start</source>
        <translation>柔和啟動</translation>
    </message>
    <message id="soft_start_notice">
        <source>soft_start_notice</source>
        <translation>柔和啟動：第一步用時 %1 毫秒而非 %2 毫秒，使伺服機轉速不超過每秒 %3 個單位。</translation>
    </message>
    <message id="soft_start_off">
        <source>soft_start_off</source>
        <translation>關閉：第一步依其自身時間</translation>
    </message>
    <message id="soft_start_speed">
        <source>soft_start_speed</source>
        <translation>每秒最多 %1 個單位</translation>
    </message>
    <message id="soft_start_unread">
        <source>soft_start_unread</source>
        <translation>柔和啟動：無法讀取伺服機位置，因此第一步用時 %1 毫秒而非 %2 毫秒（以每秒 %3 個單位走完全程）。</translation>
    </message>
    <message id="speed">
        <source>speed</source>
        <translation>速度</translation>
    </message>
    <message id="speed_field">
        <source>speed_field</source>
        <translation>速度輸入框</translation>
    </message>
    <message id="speed_slider">
        <source>speed_slider</source>
        <translation>速度滑桿</translation>
    </message>
    <message id="status_icon_open">
        <source>status_icon_open</source>
        <translation>開啟</translation>
    </message>
    <message id="status_icon_quit">
        <source>status_icon_quit</source>
        <translation>結束</translation>
    </message>
    <message id="status_icon_running">
        <source>status_icon_running</source>
        <translation>Calyxor 正在執行。按一下以開啟視窗。</translation>
    </message>
    <message id="stop">
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message id="stop_run">
        <source>stop_run</source>
        <translation>控制板未連線，執行已停止。</translation>
    </message>
    <message id="stop_running">
        <source>stop_running</source>
        <translation>停止執行</translation>
    </message>
    <message id="temperature">
        <source>temperature</source>
        <translation>溫度上限</translation>
    </message>
    <message id="time">
        <source>time</source>
        <translation>時間（毫秒）</translation>
    </message>
    <message id="time_field">
        <source>time_field</source>
        <translation>時間（毫秒）輸入框</translation>
    </message>
    <message id="time_slider">
        <source>time_slider</source>
        <translation>時間（毫秒）滑桿</translation>
    </message>
    <message id="tip_with_key">
        <source>tip_with_key</source>
        <translation>%1（%2）</translation>
    </message>
    <message id="total_time">
        <source>total_time</source>
        <translation>總時間</translation>
    </message>
    <message id="undo">
        <source>undo</source>
        <translation>復原</translation>
    </message>
    <message id="update_action">
        <source>update_action</source>
        <translation>更新動作</translation>
    </message>
    <message id="usb_no_access">
        <source>usb_no_access</source>
        <translation>已連接控制板，但無法開啟（%1）。請把 Calyxor 的 packaging 資料夾中的 udev 規則 70-calyxor.rules 安裝到 /etc/udev/rules.d，然後拔下控制板再重新插上。</translation>
    </message>
    <message id="usb_unusable">
        <source>usb_unusable</source>
        <translation>USB 無法存取</translation>
    </message>
    <message id="voltage">
        <source>voltage</source>
        <translation>電壓範圍</translation>
    </message>
    <message id="voltage_max">
        <source>voltage_max</source>
        <translation>最高電壓</translation>
    </message>
    <message id="voltage_min">
        <source>voltage_min</source>
        <translation>最低電壓</translation>
    </message>
    <message id="wait_timeout">
        <source>wait_timeout</source>
        <translation>等待控制板回應逾時。</translation>
    </message>
    <message id="was connected to your Mac.">
        <source>was connected to your Mac.</source>
        <translation>已連線到您的電腦。</translation>
    </message>
    <message id="was disconnected from your Mac.">
        <source>was disconnected from your Mac.</source>
        <translation>已從您的電腦中斷連線。</translation>
    </message>
    <message id="wire_connect">
        <source>wire_connect</source>
        <translation>USB 已連線</translation>
    </message>
    <message id="wire_disconnect">
        <source>wire_disconnect</source>
        <translation>USB 未連線</translation>
    </message>
    <message id="wireless_connect">
        <source>wireless_connect</source>
        <translation>無線連線</translation>
    </message>
    <message id="wireless_disconnect">
        <source>wireless_disconnect</source>
        <translation>中斷無線連線</translation>
    </message>
    <message id="zoom_window">
        <source>zoom_window</source>
        <translation>縮放視窗</translation>
    </message>
    <message id="序列埠 %@ 已從您的電腦中斷連線。">
        <source>序列埠 %@ 已從您的電腦中斷連線。</source>
        <translation>序列埠裝置 %@ 已從您的電腦中斷連線。</translation>
    </message>
    <message id="序列埠 %@ 已連線到您的電腦。">
        <source>序列埠 %@ 已連線到您的電腦。</source>
        <translation>序列埠裝置 %@ 已連線到您的電腦。</translation>
    </message>
</context>
</TS>
