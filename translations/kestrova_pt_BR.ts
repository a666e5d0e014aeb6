<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>kestrova::CommandLine</name>
    <message>
        <source>%1 is missing</source>
        <translation>%1 não existe</translation>
    </message>
    <message>
        <source>cannot reach the session bus: %1</source>
        <translation>não foi possível acessar o barramento de sessão: %1</translation>
    </message>
    <message>
        <source>cannot read the settings store %1: %2</source>
        <translation>não foi possível ler o armazenamento de configurações %1: %2</translation>
    </message>
    <message>
        <source>Give --remaining or --watch, not both.</source>
        <translation>Informe --remaining ou --watch, não os dois.</translation>
    </message>
    <message>
        <source>The option &apos;--%1&apos; goes with --remaining or --watch.</source>
        <translation>A opção “--%1” vai com --remaining ou --watch.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argumento inesperado “%1”.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Tente “%1 --help” para mais informações.</translation>
    </message>
    <message>
        <source>could not write the output.</source>
        <translation>não foi possível gravar a saída.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --form: give 1, 2, 3 or 4.</source>
        <translation>Valor “%1” inválido para --form: informe 1, 2, 3 ou 4.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --timer: give 0 to 9.</source>
        <translation>Valor “%1” inválido para --timer: informe de 0 a 9.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --repeat: give a rule such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>Valor “%1” inválido para --repeat: informe uma regra como daily, weekly:fri, monthly, yearly ou every:2w.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --heads-up: give 0 to %2 minutes.</source>
        <translation>Valor “%1” inválido para --heads-up: informe de 0 a %2 minutos.</translation>
    </message>
    <message>
        <source>The command &apos;%1&apos; takes no option &apos;%2&apos;.</source>
        <translation>O comando “%1” não aceita a opção “%2”.</translation>
    </message>
    <message>
        <source>Say when: set WHEN.</source>
        <translation>Diga quando: set WHEN.</translation>
    </message>
    <message>
        <source>Say which timer: select N.</source>
        <translation>Diga qual temporizador: select N.</translation>
    </message>
    <message>
        <source>Bad timer &apos;%1&apos;: give 0 to 9.</source>
        <translation>Temporizador “%1” inválido: informe de 0 a 9.</translation>
    </message>
    <message>
        <source>Bad number of minutes &apos;%1&apos;.</source>
        <translation>Número de minutos “%1” inválido.</translation>
    </message>
    <message>
        <source>%1 takes nothing after it.</source>
        <translation>%1 não aceita nada depois.</translation>
    </message>
    <message>
        <source>Give a command.</source>
        <translation>Informe um comando.</translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;.</source>
        <translation>Comando desconhecido “%1”.</translation>
    </message>
    <message>
        <source>Kestrova needs a desktop: no display was found.</source>
        <translation>O Kestrova precisa de uma área de trabalho: nenhuma tela foi encontrada.</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>não é um arquivo</translation>
    </message>
</context>
<context>
    <name>kestrova::CountingLabel</name>
    <message>
        <source>Time left</source>
        <translation>Tempo restante</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopAlarmNotifier</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zerar</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Adiar 5 min</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Adiar</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopIntegration</name>
    <message>
        <source>Timers</source>
        <translation>Temporizadores</translation>
    </message>
    <message numerus="yes">
        <source>%n alarms while Kestrova was not running</source>
        <translation>
            <numerusform>%n alarme enquanto o Kestrova estava fechado</numerusform>
            <numerusform>%n alarmes enquanto o Kestrova estava fechado</numerusform>
        </translation>
    </message>
    <message>
        <source>No timer is counting</source>
        <translation>Nenhum temporizador em contagem</translation>
    </message>
</context>
<context>
    <name>kestrova::Refusal</name>
    <message>
        <source>Error with update time, enter a value between 0 and 30.</source>
        <translation>Intervalo de atualização inválido: digite um valor entre 0 e 30.</translation>
    </message>
    <message>
        <source>Error with custom date, re-enter in the correct format.</source>
        <translation>Data inválida: digite-a de novo no formato correto.</translation>
    </message>
    <message>
        <source>Error with custom date, maximum 68 years in the future.</source>
        <translation>Data inválida: no máximo 68 anos no futuro.</translation>
    </message>
    <message>
        <source>There is no timer %1: the timers are 0 to 9.</source>
        <translation>Não existe o temporizador %1: os temporizadores vão de 0 a 9.</translation>
    </message>
    <message>
        <source>Error with repeat: %1</source>
        <translation>Repetição inválida: %1</translation>
    </message>
    <message>
        <source>Could not save the settings.</source>
        <translation>Não foi possível salvar as configurações.</translation>
    </message>
    <message>
        <source>Kestrova is not ready yet.</source>
        <translation>O Kestrova ainda não está pronto.</translation>
    </message>
    <message>
        <source>The options dialog is open: choose the timer there, or close the dialog and try again.</source>
        <translation>A janela de opções está aberta: escolha o temporizador nela ou feche-a e tente de novo.</translation>
    </message>
    <message>
        <source>The running Kestrova did not take the command: %1</source>
        <translation>O Kestrova em execução não aceitou o comando: %1</translation>
    </message>
    <message>
        <source>No running Kestrova answered.</source>
        <translation>Nenhum Kestrova em execução respondeu.</translation>
    </message>
</context>
<context>
    <name>kestrova::RemainingTime</name>
    <message numerus="yes">
        <source>%n day(s),  </source>
        <translation>
            <numerusform>%n dia,  </numerusform>
            <numerusform>%n dias,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s),  </source>
        <translation>
            <numerusform>%n hora,  </numerusform>
            <numerusform>%n horas,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s),  </source>
        <translation>
            <numerusform>%n minuto,  </numerusform>
            <numerusform>%n minutos,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)!</source>
        <translation>
            <numerusform>%n segundo!</numerusform>
            <numerusform>%n segundos!</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrova::SettingsFile</name>
    <message>
        <source>Are you sure?</source>
        <translation>Tem certeza?</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Ops…</translation>
    </message>
    <message>
        <source>Exporting will erase any old data in the file &apos;countdown.kst&apos;.  Are You sure you want to do this?</source>
        <translation>A exportação vai apagar os dados antigos do arquivo “countdown.kst”. Deseja mesmo continuar?</translation>
    </message>
    <message>
        <source>Done exporting to file &apos;countdown.kst&apos;, click the Edit Button to edit the file now.</source>
        <translation>Exportação para “countdown.kst” concluída. Clique em “Editar” para editar o arquivo agora.</translation>
    </message>
    <message>
        <source>Exported!</source>
        <translation>Exportado!</translation>
    </message>
    <message>
        <source>Importing will overwrite any settings currently in the registry.  Are You sure you want to do this?</source>
        <translation>A importação vai substituir todas as configurações salvas. Deseja mesmo continuar?</translation>
    </message>
    <message>
        <source>Done importing from file &apos;countdown.kst&apos;.</source>
        <translation>Importação de “countdown.kst” concluída.</translation>
    </message>
    <message>
        <source>Imported!</source>
        <translation>Importado!</translation>
    </message>
    <message>
        <source>File &apos;coundown.kst&apos; was found in the current directory.  Would you like to load settings from this file?</source>
        <translation>O arquivo “countdown.kst” está na pasta atual. Deseja carregar as configurações dele?</translation>
    </message>
    <message>
        <source>File doesn&apos;t exist, try exporting some settings first.</source>
        <translation>O arquivo não existe; exporte algumas configurações primeiro.</translation>
    </message>
    <message>
        <source>Could not write the file &apos;countdown.kst&apos;.</source>
        <translation>Não foi possível gravar o arquivo “countdown.kst”.</translation>
    </message>
    <message>
        <source>Could not read the file &apos;countdown.kst&apos;.</source>
        <translation>Não foi possível ler o arquivo “countdown.kst”.</translation>
    </message>
    <message>
        <source>Could not save the settings; none of them were imported.</source>
        <translation>Não foi possível salvar as configurações; nenhuma foi importada.</translation>
    </message>
    <message>
        <source>Could not start a text editor for &apos;countdown.kst&apos;.</source>
        <translation>Não foi possível abrir um editor de texto para “countdown.kst”.</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerControl</name>
    <message>
        <source>&apos;%1&apos; is no rule; give one such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>“%1” não é uma regra; informe uma como daily, weekly:fri, monthly, yearly ou every:2w.</translation>
    </message>
    <message>
        <source>a heads-up of %1 minutes; give 0 to %2.</source>
        <translation>um aviso prévio de %1 minutos; informe de 0 a %2.</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerSchedule</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n dia</numerusform>
            <numerusform>%n dias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hora</numerusform>
            <numerusform>%n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>The time left before a target, as in &quot;2 hours 5 minutes left&quot;.</extracomment>
        <translation>faltam %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmAbout</name>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>As informações do sistema não estão disponíveis no momento</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Sobre…</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versão</translation>
    </message>
    <message>
        <source>Written to answer one question at a glance: how long until the day that matters? Kestrova counts down, and does little else.</source>
        <translation>Feito para responder num relance a uma só pergunta: quanto falta para o grande dia? O Kestrova faz a contagem regressiva, e pouco mais.</translation>
    </message>
    <message>
        <source>Tick, the alarm clock who keeps Kestrova&apos;s time, says hello.</source>
        <translation>Tique, o despertador que marca a hora do Kestrova, manda um oi.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>Informações do &amp;sistema…</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the version number, as in &quot;Version 1.5.7&quot;.</extracomment>
        <translation>Versão %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmCountdown</name>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zerar</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Configurar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>System Tray Popup</source>
        <translation>Menu da bandeja do sistema</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Abrir…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Configure...</source>
        <translation>Configurar…</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Sobre…</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
</context>
<context>
    <name>kestrova::frmOptions</name>
    <message>
        <source>Repeat:</source>
        <translation>Repetir:</translation>
    </message>
    <message>
        <source>Heads-up:</source>
        <translation>Aviso prévio:</translation>
    </message>
    <message>
        <source>Heads-up (minutes):</source>
        <translation>Aviso prévio (minutos):</translation>
    </message>
    <message>
        <source>When the target comes back: never, daily, weekly (or weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 puts Feb 29 on Mar 1 in other years), every:3d or every:2w. Choose one or type one.</source>
        <translation>Quando o alvo volta: never, daily, weekly (ou weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 põe 29 de fevereiro em 1º de março nos outros anos), every:3d ou every:2w. Escolha uma ou digite.</translation>
    </message>
    <message>
        <source>A notification this many minutes before the target, 1 to 1440; none for no heads-up.</source>
        <translation>Uma notificação esses minutos antes do alvo, de 1 a 1440; none para nenhum aviso.</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erro!</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Ops…</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <source>Titlebar Text:</source>
        <translation>Barra de título:</translation>
    </message>
    <message>
        <source>Form titlebar text.  Max 255 characters.</source>
        <translation>Texto da barra de título da janela. No máximo 255 caracteres.</translation>
    </message>
    <message>
        <source>Form Title:</source>
        <translation>Título:</translation>
    </message>
    <message>
        <source>Form title text.  Max 255 characters.</source>
        <translation>Título mostrado na janela. No máximo 255 caracteres.</translation>
    </message>
    <message>
        <source>Custom Date:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>A date, in the format of MM/DD/YYYY hh:mm:ss AM, or a time from now: 25m, 1h30m, 2 hours, in 10 minutes, +1:30</source>
        <translation>Uma data no formato MM/DD/YYYY hh:mm:ss AM ou um tempo a partir de agora: 25m, 1h30m, 2 hours, in 10 minutes, +1:30</translation>
    </message>
    <message>
        <source>Alarm Message:</source>
        <translation>Mensagem do alarme:</translation>
    </message>
    <message>
        <source>Celebration text for when it hits zero.  Max 255 characters.</source>
        <translation>O texto de comemoração quando chegar a zero. No máximo 255 caracteres.</translation>
    </message>
    <message>
        <source>Update Interval (s):</source>
        <translation>Atualização (s):</translation>
    </message>
    <message>
        <source>A number of seconds between countdown updates.  0 to 30 seconds.</source>
        <translation>Segundos entre duas atualizações da contagem, de 0 a 30.</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>&amp;Padrão</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Aplicar</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportar</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>E&amp;ditar</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importar</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opções:</translation>
    </message>
    <message>
        <source>Pick a timer, any timer.</source>
        <translation>Escolha um temporizador, qualquer um.</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Temporizador</translation>
    </message>
    <message>
        <source>Start in tray? </source>
        <translation>Iniciar na bandeja? </translation>
    </message>
    <message>
        <source>Changed outside: %1</source>
        <translation>Alterado fora: %1</translation>
    </message>
    <message>
        <source>The target was set to %1 outside this dialog. Apply or OK saves the date typed here instead.</source>
        <translation>O alvo foi definido para %1 fora desta janela. “Aplicar” ou “OK” salva no lugar dele a data digitada aqui.</translation>
    </message>
</context>
</TS>
