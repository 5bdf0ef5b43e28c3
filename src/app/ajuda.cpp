/*
 * Answers --help and --version without a display or the database. TextoAjuda builds the usage text
 * by filling its numbered placeholders with the option names and exit statuses, and
 * VersaoDoPrograma gives the build's version string. OpcaoInformativa looks for either request
 * among the arguments and writes the matching text to the given stream. The caller gets an exit
 * status only when one of them was asked for; otherwise it goes on with its normal start-up.
 */
#include "app/ajuda.h"

#include "app/por_que_comando.h"
#include "app/programa.h"
#include "services/indices_terminal.h"

#ifndef TRP_VERSAO
// A build that defines no TRP_VERSAO reports version "0" rather than failing to compile.
#define TRP_VERSAO "0"
#endif

namespace trp {

// The macro's text is the version string exactly as it stands, with no parsing.
QString VersaoDoPrograma() { return QStringLiteral(TRP_VERSAO); }

QString TextoAjuda() {
    // Each arg call replaces every occurrence of the lowest-numbered placeholder still in the
    // text, so the calls below fill %1 to %6 in order. Every %1 (there are several) becomes the
    // index-preparation option, %2 to %5 become the four exit statuses, and %6 becomes the why
    // option. A new placeholder needs an arg call in its number's place.
    return QStringLiteral(
               "Uso: trpquenzo [--root PASTA] [--credentials ARQUIVO] [--no-scale] [MONTAGEM ESTACAO]\n"
               "     trpquenzo [--root PASTA] [--credentials ARQUIVO] %1\n"
               "     trpquenzo [--root PASTA] [--credentials ARQUIVO] %6 TIPO NUMERO [--date AAAA-MM-DD]\n"
               "     trpquenzo --help | --version\n"
               "\n"
               "Terminal Produção: a tela de uma estação de produção da cozinha.\n"
               "\n"
               "  MONTAGEM ESTACAO   modo montagem: uma faixa com os pedidos abertos da estação\n"
               "                     ESTACAO (número de CADTRP), qualquer que seja o seu modo de exibição\n"
               "  --root PASTA       a pasta que faz as vezes de \"C:\\\" (também --root=PASTA);\n"
               "                     sem ela, a variável TRP_ROOT, senão ~/.local/share/trpquenzo/root\n"
               "  --credentials ARQUIVO  o arquivo com o usuário e a senha do banco de dados (também\n"
               "                     --credentials=ARQUIVO); sem ela, a variável TRP_CREDENTIALS, senão\n"
               "                     Credenciais.Ini na pasta do programa\n"
               "  --no-scale         a tela em pixels do monitor: sem ela (e sem TRP_NO_SCALE=1 nem\n"
               "                     QT_SCALE_FACTOR no ambiente), num monitor maior que 1024 × 768 o\n"
               "                     programa todo é desenhado maior, até onde cabe o desenho de\n"
               "                     1024 × 768 (1280 × 1024: 1,25; 1920 × 1080: 1,4)\n"
               "  %1 cria no banco de dados de Quenzo.Ini os índices de que o terminal\n"
               "                     precisa, mostrando cada passo, e termina (não usa a tela)\n"
               "  %6 TIPO NUMERO  diz em uma linha por que o pedido não está na tela da estação\n"
               "                     deste computador (produzido, por quem e a que horas; em espera;\n"
               "                     enviado a outra estação; cancelado no caixa; de outra data; não\n"
               "                     enviado à produção) e termina (não usa a tela). TIPO: balcao,\n"
               "                     delivery, mesa, cartao, nf-manual, papa-fila ou o código 1 a 5;\n"
               "                     mesa e cartao levam o número da mesa ou do cartão. --date\n"
               "                     AAAA-MM-DD: o dia de movimento (sem ela, hoje e ontem, pelo\n"
               "                     relógio do servidor)\n"
               "  --help             esta ajuda\n"
               "  --version          a versão do programa\n"
               "\n"
               "Estação e terminal: Trp e TerminalTRP em ROOT/TRPQuenzo/TRPQuenzo.Ini, seção\n"
               "[Configuracoes]; sem eles, o programa pede os números ao iniciar. O som de pedido\n"
               "novo: SomNovoPedido=1 e ArquivoSomNovoPedido no mesmo arquivo.\n"
               "Banco de dados: Servidor e PathDB em Quenzo.Ini, na pasta do programa (a variável\n"
               "TRP_PROGRAM_DIR, senão a pasta do executável; no pacote, /etc/trpquenzo). Usuário e\n"
               "senha: Usuario e Senha, seção [Banco], do arquivo de --credentials; sem o arquivo ou\n"
               "sem as chaves, SYSDBA e a senha padrão.\n"
               "\n"
               "Situação de saída:\n"
               "  %2  o terminal foi fechado na tela\n"
               "  %3  o início foi recusado: terminal já em uso, um arquivo local ilegível, usuário\n"
               "     ou senha recusados pelo banco de dados, a configuração abandonada ou um modo de\n"
               "     exibição sem tela (a razão foi mostrada); o serviço não reinicia\n"
               "  %4  o programa foi fechado enquanto aguardava o banco de dados na tela de espera\n"
               "     (sem banco ao iniciar, a estação espera nessa tela e tenta de novo a cada 2 s)\n"
               "  %5  uma atualização do sistema estava em andamento; o serviço reinicia\n"
               "  Com uma tela mais estreita que 1024 pixels, a estação espera numa tela que diz por\n"
               "  quê e abre assim que a tela for larga o bastante.\n"
               "  O programa parado por SIGTERM, SIGINT ou SIGHUP termina por esse sinal (143, 130, 129\n"
               "  num shell). %1 termina com 0 quando todos os índices estão no banco,\n"
               "  1 caso contrário. %6 termina com 0 quando respondeu, 1 num erro do banco de\n"
               "  dados ou sem estação configurada, 2 com TIPO, NUMERO ou --date inválidos.\n")
        .arg(QLatin1String(kOpcaoPrepararBanco))
        .arg(kSaidaFechada)
        .arg(kSaidaRecusada)
        .arg(kSaidaSemBanco)
        .arg(kSaidaAtualizacao)
        .arg(QLatin1String(kOpcaoPorQue));
}

// Help wins over version: with both "--help" and "--version" present, only the help is written.
// Either option is found anywhere in the list, not only as the first argument.
std::optional<int> OpcaoInformativa(const QStringList& argumentos, std::FILE* saida) {
    QString texto;
    if (argumentos.contains(QLatin1String("--help")) || argumentos.contains(QLatin1String("-h")))
        texto = TextoAjuda();
    else if (argumentos.contains(QLatin1String("--version")))
        texto = QStringLiteral("trpquenzo %1\n").arg(VersaoDoPrograma());
    else
        return std::nullopt;
    // The text goes out as UTF-8, since it carries accented Portuguese and the multiplication
    // sign. The flush puts it on the stream before the caller acts on the returned status.
    std::fputs(texto.toUtf8().constData(), saida);
    std::fflush(saida);
    // The status is 0 whichever was asked for; arguments asking for neither returned nullopt above
    // and leave start-up to go on.
    return 0;
}

}  // namespace trp
