-- Tables of the suite's shared database that the production terminal reads and
-- writes. The tills, pre-sale stations and back office own these tables; the
-- terminal never creates or alters them. This file builds them for the tests, the
-- demo and the till simulator. Statements end with ";" at the end of a line.
-- The indexes are the terminal's own: "trpquenzo --prepare-database" adds the same
-- ones to a store's database (src/services/indices_terminal.cpp; a test keeps the two
-- lists equal).

-- Production request rows: one per item or item component a station prepares.
CREATE TABLE TRP (
    LOJ_CODIGO          INTEGER NOT NULL,
    TRP_CODIGO          SMALLINT NOT NULL,
    CAI_DATA            DATE NOT NULL,
    TRP_SEQ             SMALLINT NOT NULL,
    TRP_SEQAUX          SMALLINT NOT NULL,
    VEN_CONTROLE        INTEGER,
    TRP_CTRLVENDA       INTEGER,
    TRP_CTRLVENDA2      INTEGER,
    TRP_TIPOVENDA       SMALLINT,
    VIT_TIPOVENDASITE   SMALLINT,
    VIT_NUMLANCTO       SMALLINT,
    PDV_CODIGO          SMALLINT,
    TRP_CODPRODUTO      INTEGER,
    TRP_DESCRICAO       VARCHAR(40),
    TRP_QTDE            DECIMAL(18,3),
    TRP_UNIDADE         VARCHAR(3),
    TRP_SITUACAO        CHAR(1),
    TRP_HORA            TIME,
    TRP_HRPRODUCAOINI   TIME,
    TRP_HRPRODUCAOFIM   TIME,
    TRP_SENHA           INTEGER,
    TRP_INFADICIONAL    VARCHAR(55),
    TRP_VIAGEM          CHAR(1),
    TRP_COMBINADO       CHAR(1),
    TRP_COMPOSTO        CHAR(1),
    TRP_OBSDIGITADA     CHAR(1),
    TRP_PEDIDOBAIXADO   CHAR(1),
    CONSTRAINT PK_TRP PRIMARY KEY (LOJ_CODIGO, TRP_CODIGO, CAI_DATA, TRP_SEQ, TRP_SEQAUX)
);
-- Every refresh reads a station's open rows, and its cancelled rows of the last days:
-- without it the query reads the whole history, or every row of those days.
CREATE INDEX IX_TRP_SITUACAO ON TRP (LOJ_CODIGO, TRP_CODIGO, TRP_SITUACAO, CAI_DATA);
-- Pre-sale orders and the sale scope find their rows by the sale's control without a date.
CREATE INDEX IX_TRP_CTRLVENDA ON TRP (LOJ_CODIGO, TRP_CODIGO, TRP_CTRLVENDA);
-- Sale-item stamping and order look-ups select a sale's rows on a station.
CREATE INDEX IX_TRP_VENDA ON TRP (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE);
-- The order list of a station has no store condition: its open orders are found by situation.
CREATE INDEX IX_TRP_ESTACAO_SITUACAO ON TRP (TRP_CODIGO, TRP_SITUACAO);
-- Walks a station's orders in list order (start time, then a fixed tie order), each order's lowest TRP_SEQ first.
CREATE INDEX IX_TRP_ESTACAO_ORDEM ON TRP (TRP_CODIGO, TRP_HRPRODUCAOINI, CAI_DATA, LOJ_CODIGO, VEN_CONTROLE, TRP_CTRLVENDA, TRP_SEQ);
-- The same walk backwards: previous and last order without reading the history.
CREATE DESCENDING INDEX IX_TRP_ESTACAO_ORDEM_DESC ON TRP (TRP_CODIGO, TRP_HRPRODUCAOINI, CAI_DATA, LOJ_CODIGO, VEN_CONTROLE, TRP_CTRLVENDA, TRP_SEQ);
-- A station's orders of a date newest first: the board's completed view stops at its page.
CREATE DESCENDING INDEX IX_TRP_DIA_DESC ON TRP (LOJ_CODIGO, TRP_CODIGO, CAI_DATA, TRP_HRPRODUCAOINI, VEN_CONTROLE, TRP_CTRLVENDA);
-- Locating an order of any date and store (or an open one, every refresh) by its lowest TRP_SEQ.
CREATE INDEX IX_TRP_ESTACAO_SEQ ON TRP (TRP_CODIGO, TRP_SEQ, TRP_SITUACAO);
-- Locating an order of any date and store (or an open one, every refresh) by its sale control.
CREATE INDEX IX_TRP_ESTACAO_CTRLVENDA ON TRP (TRP_CODIGO, TRP_CTRLVENDA, TRP_SITUACAO);

-- Production stations.
CREATE TABLE CADTRP (
    LOJ_CODIGO                  INTEGER NOT NULL,
    TRP_CODIGO                  SMALLINT NOT NULL,
    TRP_DESCRICAO               VARCHAR(40),
    TRP_TIPO                    CHAR(1),
    TRP_QTDEAREA                SMALLINT,
    TRP_MUDARCOR                CHAR(1),
    TRP_MUDARCORTEMPO           SMALLINT,
    TRP_OCULTARPEDIDO           CHAR(1),
    TRP_OCULTARPEDIDOTEMPO      SMALLINT,
    TRP_REGTEMPOPRODUCAO        CHAR(1),
    TRP_PERMITIRBAIXA           CHAR(1),
    PDV_CODIGOAREA1             SMALLINT,
    PDV_CODIGOAREA2             SMALLINT,
    PDV_CODIGOAREA3             SMALLINT,
    PDV_CODIGOAREA4             SMALLINT,
    TRP_ENVIARPEDIDOPAINELSENHA CHAR(1),
    PNL_CODIGO                  INTEGER,
    CONSTRAINT PK_CADTRP PRIMARY KEY (LOJ_CODIGO, TRP_CODIGO)
);

-- Store settings in either layout: one row per store with a column per setting, or
-- one row per setting (name in CFG_HABILITACAO, value in CFG_VALOR).
CREATE TABLE CONFIGGERAL (
    LOJ_CODIGO                      INTEGER NOT NULL,
    CFG_BALTRPPORLANCTO             CHAR(1),
    CFG_DELTRPPORLANCTO             CHAR(1),
    CFG_MESTRPPORLANCTO             CHAR(1),
    CFG_CARTRPPORLANCTO             CHAR(1),
    CFG_TIPOVENDAABERTURA           CHAR(1),
    CFG_TIPOVENDAPDV                CHAR(1),
    CFG_BALINFLEGENDA               VARCHAR(55),
    CFG_BALPEGARINF                 CHAR(1),
    CFG_DELPEGARINF                 CHAR(1),
    CFG_CTRLIMPRUNICOBALCAODELIVERY CHAR(1),
    CFG_TRPMONTAGEMQTDE             INTEGER,
    CFG_HABILITACAO                 VARCHAR(60),
    CFG_VALOR                       VARCHAR(255)
);
-- Both layouts read a store's rows.
CREATE INDEX IX_CONFIGGERAL_LOJA ON CONFIGGERAL (LOJ_CODIGO);

-- Tills.
CREATE TABLE CADPDV (
    LOJ_CODIGO          INTEGER NOT NULL,
    PDV_CODIGO          SMALLINT NOT NULL,
    PDV_DESCRICAO       VARCHAR(40),
    PDV_BALTRPMONTAGEM  CHAR(1),
    CONSTRAINT PK_CADPDV PRIMARY KEY (LOJ_CODIGO, PDV_CODIGO)
);

-- Sales and their items.
CREATE TABLE VENDA (
    LOJ_CODIGO      INTEGER NOT NULL,
    CAI_DATA        DATE NOT NULL,
    VEN_CONTROLE    INTEGER NOT NULL,
    VEN_SITUACAO    CHAR(1),
    VEN_TIPOVENDA   SMALLINT,
    CONSTRAINT PK_VENDA PRIMARY KEY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)
);

CREATE TABLE VENDAITEM (
    LOJ_CODIGO          INTEGER NOT NULL,
    CAI_DATA            DATE NOT NULL,
    VEN_CONTROLE        INTEGER NOT NULL,
    VIT_NUMLANCTO       SMALLINT NOT NULL,
    VIT_CODPRODUTO      INTEGER,
    VIT_QTDE            DECIMAL(18,3),
    VIT_HRPRODUCAOFIM   TIME,
    CONSTRAINT PK_VENDAITEM PRIMARY KEY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO),
    CONSTRAINT FK_VENDAITEM_VENDA FOREIGN KEY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)
        REFERENCES VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)
);

-- Pre-sales and their items; an item that became part of a sale carries it.
CREATE TABLE PREVENDA (
    LOJ_CODIGO      INTEGER NOT NULL,
    PRV_CONTROLE    INTEGER NOT NULL,
    PRV_CTRLALEAT   INTEGER,
    CAI_DATA        DATE,
    CONSTRAINT PK_PREVENDA PRIMARY KEY (LOJ_CODIGO, PRV_CONTROLE)
);

CREATE TABLE PREVENDAITEM (
    LOJ_CODIGO          INTEGER NOT NULL,
    PRV_CONTROLE        INTEGER NOT NULL,
    PVI_NUMLANCTO       SMALLINT NOT NULL,
    PVI_CODPRODUTO      INTEGER,
    PVI_QTDE            DECIMAL(18,3),
    VEN_CONTROLE        INTEGER,
    VIT_NUMLANCTO       SMALLINT,
    PVI_HRPRODUCAOFIM   TIME,
    CONSTRAINT PK_PREVENDAITEM PRIMARY KEY (LOJ_CODIGO, PRV_CONTROLE, PVI_NUMLANCTO),
    CONSTRAINT FK_PREVENDAITEM_PREVENDA FOREIGN KEY (LOJ_CODIGO, PRV_CONTROLE)
        REFERENCES PREVENDA (LOJ_CODIGO, PRV_CONTROLE)
);

-- Delivery and manual-invoice numbers of a sale.
CREATE TABLE VENDADELIVERY (
    LOJ_CODIGO      INTEGER NOT NULL,
    CAI_DATA        DATE NOT NULL,
    VEN_CONTROLE    INTEGER NOT NULL,
    VDE_NUMPEDIDO   INTEGER,
    CONSTRAINT PK_VENDADELIVERY PRIMARY KEY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)
);

CREATE TABLE VENDAMANUAL (
    LOJ_CODIGO      INTEGER NOT NULL,
    CAI_DATA        DATE NOT NULL,
    VEN_CONTROLE    INTEGER NOT NULL,
    VMA_NUMERO      INTEGER,
    CONSTRAINT PK_VENDAMANUAL PRIMARY KEY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE)
);

-- Pagers handed to customers.
CREATE TABLE VENDAPAGER (
    LOJ_CODIGO      INTEGER NOT NULL,
    CAI_DATA        DATE NOT NULL,
    VEN_CONTROLE    INTEGER NOT NULL,
    PGE_CODIGO      INTEGER NOT NULL,
    VPG_SITUACAO    CHAR(1),
    CONSTRAINT PK_VENDAPAGER PRIMARY KEY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PGE_CODIGO)
);

-- The store's own sale types.
CREATE TABLE CADTIPOVENDA (
    LOJ_CODIGO              INTEGER NOT NULL,
    TPV_CODIGO              SMALLINT NOT NULL,
    TPV_NOME                VARCHAR(40),
    TPV_DESCRICAOPRODUCAO   VARCHAR(40),
    CONSTRAINT PK_CADTIPOVENDA PRIMARY KEY (LOJ_CODIGO, TPV_CODIGO)
);

-- Calls of the ticket panel. The unique key lets concurrent terminals take the
-- next sequence safely: a collision fails and the caller retries.
CREATE TABLE SENHA (
    LOJ_CODIGO          INTEGER NOT NULL,
    PNL_CODIGO          INTEGER NOT NULL,
    SEN_SEQ             INTEGER NOT NULL,
    VEN_CONTROLE        INTEGER,
    CAI_DATA            DATE,
    SEN_SENHA           VARCHAR(20),
    SEN_TIPOVENDA       SMALLINT,
    SEN_TIPOVENDASITE   SMALLINT,
    SEN_INFADICIONAL    VARCHAR(55),
    CONSTRAINT UNQ_SENHA UNIQUE (LOJ_CODIGO, PNL_CODIGO, SEN_SEQ)
);
