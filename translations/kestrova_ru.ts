<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>kestrova::CommandLine</name>
    <message>
        <source>%1 is missing</source>
        <translation>нет файла %1</translation>
    </message>
    <message>
        <source>cannot reach the session bus: %1</source>
        <translation>не удаётся подключиться к сеансовой шине: %1</translation>
    </message>
    <message>
        <source>cannot read the settings store %1: %2</source>
        <translation>не удаётся прочитать хранилище настроек %1: %2</translation>
    </message>
    <message>
        <source>Give --remaining or --watch, not both.</source>
        <translation>Укажите --remaining или --watch, но не оба сразу.</translation>
    </message>
    <message>
        <source>The option &apos;--%1&apos; goes with --remaining or --watch.</source>
        <translation>Параметр «--%1» используется только с --remaining или --watch.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Неожиданный аргумент «%1».</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Подробнее: «%1 --help».</translation>
    </message>
    <message>
        <source>could not write the output.</source>
        <translation>не удалось записать вывод.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --form: give 1, 2, 3 or 4.</source>
        <translation>Неверное значение «%1» для --form: укажите 1, 2, 3 или 4.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --timer: give 0 to 9.</source>
        <translation>Неверное значение «%1» для --timer: укажите от 0 до 9.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --repeat: give a rule such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>Неверное значение «%1» для --repeat: укажите правило, например daily, weekly:fri, monthly, yearly или every:2w.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --heads-up: give 0 to %2 minutes.</source>
        <translation>Неверное значение «%1» для --heads-up: укажите от 0 до %2 минут.</translation>
    </message>
    <message>
        <source>The command &apos;%1&apos; takes no option &apos;%2&apos;.</source>
        <translation>Команда «%1» не принимает параметр «%2».</translation>
    </message>
    <message>
        <source>Say when: set WHEN.</source>
        <translation>Укажите, когда: set WHEN.</translation>
    </message>
    <message>
        <source>Say which timer: select N.</source>
        <translation>Укажите, какой таймер: select N.</translation>
    </message>
    <message>
        <source>Bad timer &apos;%1&apos;: give 0 to 9.</source>
        <translation>Неверный таймер «%1»: укажите от 0 до 9.</translation>
    </message>
    <message>
        <source>Bad number of minutes &apos;%1&apos;.</source>
        <translation>Неверное число минут «%1».</translation>
    </message>
    <message>
        <source>%1 takes nothing after it.</source>
        <translation>После %1 ничего не должно быть.</translation>
    </message>
    <message>
        <source>Give a command.</source>
        <translation>Укажите команду.</translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;.</source>
        <translation>Неизвестная команда «%1».</translation>
    </message>
    <message>
        <source>Kestrova needs a desktop: no display was found.</source>
        <translation>Kestrova нужен рабочий стол: дисплей не найден.</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>это не файл</translation>
    </message>
</context>
<context>
    <name>kestrova::CountingLabel</name>
    <message>
        <source>Time left</source>
        <translation>Осталось времени</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopAlarmNotifier</name>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Отложить на 5 мин</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Отложить</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopIntegration</name>
    <message>
        <source>Timers</source>
        <translation>Таймеры</translation>
    </message>
    <message numerus="yes">
        <source>%n alarms while Kestrova was not running</source>
        <translation>
            <numerusform>%n сигнал, пока Kestrova не работала</numerusform>
            <numerusform>%n сигнала, пока Kestrova не работала</numerusform>
            <numerusform>%n сигналов, пока Kestrova не работала</numerusform>
        </translation>
    </message>
    <message>
        <source>No timer is counting</source>
        <translation>Ни один таймер не идёт</translation>
    </message>
</context>
<context>
    <name>kestrova::Refusal</name>
    <message>
        <source>Error with update time, enter a value between 0 and 30.</source>
        <translation>Неверный интервал обновления: введите значение от 0 до 30.</translation>
    </message>
    <message>
        <source>Error with custom date, re-enter in the correct format.</source>
        <translation>Неверная дата: введите её заново в правильном формате.</translation>
    </message>
    <message>
        <source>Error with custom date, maximum 68 years in the future.</source>
        <translation>Неверная дата: не более 68 лет вперёд.</translation>
    </message>
    <message>
        <source>There is no timer %1: the timers are 0 to 9.</source>
        <translation>Таймера %1 нет: таймеры имеют номера от 0 до 9.</translation>
    </message>
    <message>
        <source>Error with repeat: %1</source>
        <translation>Неверное повторение: %1</translation>
    </message>
    <message>
        <source>Could not save the settings.</source>
        <translation>Не удалось сохранить настройки.</translation>
    </message>
    <message>
        <source>Kestrova is not ready yet.</source>
        <translation>Kestrova ещё не готова.</translation>
    </message>
    <message>
        <source>The options dialog is open: choose the timer there, or close the dialog and try again.</source>
        <translation>Открыто окно параметров: выберите таймер в нём или закройте его и повторите попытку.</translation>
    </message>
    <message>
        <source>The running Kestrova did not take the command: %1</source>
        <translation>Запущенная Kestrova не приняла команду: %1</translation>
    </message>
    <message>
        <source>No running Kestrova answered.</source>
        <translation>Ни одна запущенная Kestrova не ответила.</translation>
    </message>
</context>
<context>
    <name>kestrova::RemainingTime</name>
    <message numerus="yes">
        <source>%n day(s),  </source>
        <translation>
            <numerusform>%n день,  </numerusform>
            <numerusform>%n дня,  </numerusform>
            <numerusform>%n дней,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s),  </source>
        <translation>
            <numerusform>%n час,  </numerusform>
            <numerusform>%n часа,  </numerusform>
            <numerusform>%n часов,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s),  </source>
        <translation>
            <numerusform>%n минута,  </numerusform>
            <numerusform>%n минуты,  </numerusform>
            <numerusform>%n минут,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)!</source>
        <translation>
            <numerusform>%n секунда!</numerusform>
            <numerusform>%n секунды!</numerusform>
            <numerusform>%n секунд!</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrova::SettingsFile</name>
    <message>
        <source>Are you sure?</source>
        <translation>Вы уверены?</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Ой…</translation>
    </message>
    <message>
        <source>Exporting will erase any old data in the file &apos;countdown.kst&apos;.  Are You sure you want to do this?</source>
        <translation>При экспорте старые данные в файле «countdown.kst» будут стёрты. Продолжить?</translation>
    </message>
    <message>
        <source>Done exporting to file &apos;countdown.kst&apos;, click the Edit Button to edit the file now.</source>
        <translation>Экспорт в «countdown.kst» завершён. Нажмите «Изменить», чтобы сразу отредактировать файл.</translation>
    </message>
    <message>
        <source>Exported!</source>
        <translation>Экспортировано!</translation>
    </message>
    <message>
        <source>Importing will overwrite any settings currently in the registry.  Are You sure you want to do this?</source>
        <translation>При импорте все сохранённые настройки будут заменены. Продолжить?</translation>
    </message>
    <message>
        <source>Done importing from file &apos;countdown.kst&apos;.</source>
        <translation>Импорт из «countdown.kst» завершён.</translation>
    </message>
    <message>
        <source>Imported!</source>
        <translation>Импортировано!</translation>
    </message>
    <message>
        <source>File &apos;coundown.kst&apos; was found in the current directory.  Would you like to load settings from this file?</source>
        <translation>В текущей папке найден файл «countdown.kst». Загрузить настройки из него?</translation>
    </message>
    <message>
        <source>File doesn&apos;t exist, try exporting some settings first.</source>
        <translation>Файла нет; сначала экспортируйте настройки.</translation>
    </message>
    <message>
        <source>Could not write the file &apos;countdown.kst&apos;.</source>
        <translation>Не удалось записать файл «countdown.kst».</translation>
    </message>
    <message>
        <source>Could not read the file &apos;countdown.kst&apos;.</source>
        <translation>Не удалось прочитать файл «countdown.kst».</translation>
    </message>
    <message>
        <source>Could not save the settings; none of them were imported.</source>
        <translation>Не удалось сохранить настройки; ничего не импортировано.</translation>
    </message>
    <message>
        <source>Could not start a text editor for &apos;countdown.kst&apos;.</source>
        <translation>Не удалось запустить текстовый редактор для «countdown.kst».</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerControl</name>
    <message>
        <source>&apos;%1&apos; is no rule; give one such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>«%1» — не правило; укажите, например, daily, weekly:fri, monthly, yearly или every:2w.</translation>
    </message>
    <message>
        <source>a heads-up of %1 minutes; give 0 to %2.</source>
        <translation>предупреждение за %1 мин.; укажите от 0 до %2.</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerSchedule</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n день</numerusform>
            <numerusform>%n дня</numerusform>
            <numerusform>%n дней</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n час</numerusform>
            <numerusform>%n часа</numerusform>
            <numerusform>%n часов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n минута</numerusform>
            <numerusform>%n минуты</numerusform>
            <numerusform>%n минут</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>The time left before a target, as in &quot;2 hours 5 minutes left&quot;.</extracomment>
        <translation>осталось %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmAbout</name>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Сведения о системе сейчас недоступны</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>О программе…</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Written to answer one question at a glance: how long until the day that matters? Kestrova counts down, and does little else.</source>
        <translation>Создана, чтобы с одного взгляда отвечать на один вопрос: сколько осталось до важного дня? Kestrova ведёт обратный отсчёт — и почти ничего больше.</translation>
    </message>
    <message>
        <source>Tick, the alarm clock who keeps Kestrova&apos;s time, says hello.</source>
        <translation>Тик, будильник, который следит за временем Kestrova, передаёт привет.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>Сведения о &amp;системе…</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the version number, as in &quot;Version 1.5.7&quot;.</extracomment>
        <translation>Версия %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmCountdown</name>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Сбросить</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Настроить</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>System Tray Popup</source>
        <translation>Меню в системном лотке</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Открыть…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Configure...</source>
        <translation>Настроить…</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>О программе…</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>kestrova::frmOptions</name>
    <message>
        <source>Repeat:</source>
        <translation>Повтор:</translation>
    </message>
    <message>
        <source>Heads-up:</source>
        <translation>Напомнить:</translation>
    </message>
    <message>
        <source>Heads-up (minutes):</source>
        <translation>Напомнить (минуты):</translation>
    </message>
    <message>
        <source>When the target comes back: never, daily, weekly (or weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 puts Feb 29 on Mar 1 in other years), every:3d or every:2w. Choose one or type one.</source>
        <translation>Когда цель возвращается: never, daily, weekly (или weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 переносит 29 февраля на 1 марта в другие годы), every:3d или every:2w. Выберите или введите.</translation>
    </message>
    <message>
        <source>A notification this many minutes before the target, 1 to 1440; none for no heads-up.</source>
        <translation>Уведомление за столько минут до цели, от 1 до 1440; none — без напоминания.</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Ошибка!</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Ой…</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Titlebar Text:</source>
        <translation>Заголовок окна:</translation>
    </message>
    <message>
        <source>Form titlebar text.  Max 255 characters.</source>
        <translation>Текст в заголовке окна. Не более 255 символов.</translation>
    </message>
    <message>
        <source>Form Title:</source>
        <translation>Надпись:</translation>
    </message>
    <message>
        <source>Form title text.  Max 255 characters.</source>
        <translation>Надпись в окне. Не более 255 символов.</translation>
    </message>
    <message>
        <source>Custom Date:</source>
        <translation>Дата:</translation>
    </message>
    <message>
        <source>A date, in the format of MM/DD/YYYY hh:mm:ss AM, or a time from now: 25m, 1h30m, 2 hours, in 10 minutes, +1:30</source>
        <translation>Дата в формате MM/DD/YYYY hh:mm:ss AM или время от текущего момента: 25m, 1h30m, 2 hours, in 10 minutes, +1:30</translation>
    </message>
    <message>
        <source>Alarm Message:</source>
        <translation>Текст сигнала:</translation>
    </message>
    <message>
        <source>Celebration text for when it hits zero.  Max 255 characters.</source>
        <translation>Праздничный текст, когда отсчёт дойдёт до нуля. Не более 255 символов.</translation>
    </message>
    <message>
        <source>Update Interval (s):</source>
        <translation>Обновление (с):</translation>
    </message>
    <message>
        <source>A number of seconds between countdown updates.  0 to 30 seconds.</source>
        <translation>Число секунд между обновлениями отсчёта, от 0 до 30.</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>По &amp;умолчанию</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>От&amp;мена</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;ОК</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Применить</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Экспорт</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>&amp;Изменить</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>Импор&amp;т</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Параметры:</translation>
    </message>
    <message>
        <source>Pick a timer, any timer.</source>
        <translation>Выберите таймер, любой.</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Таймер</translation>
    </message>
    <message>
        <source>Start in tray? </source>
        <translation>Запуск в лотке? </translation>
    </message>
    <message>
        <source>Changed outside: %1</source>
        <translation>Изменено извне: %1</translation>
    </message>
    <message>
        <source>The target was set to %1 outside this dialog. Apply or OK saves the date typed here instead.</source>
        <translation>Вне этого окна цель была изменена на %1. «Применить» или «ОК» сохранит вместо этого дату, введённую здесь.</translation>
    </message>
</context>
</TS>
