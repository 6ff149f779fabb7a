unit Main;

interface

uses
  Windows, Messages, SysUtils, Variants, Classes, Graphics, Controls, Forms,
  Dialogs, StdCtrls, ExtCtrls, Grids, DBGrids, DBCtrls, Mask, DB,
  IBCustomDataSet, IBQuery, IBSQL, DBTables;

type
  TfrmMain = class(TForm)
    pnlTools: TPanel;
    lblLowStock: TLabel;
    btnMovements: TButton;
    btnImport: TButton;
    grdParts: TDBGrid;
    pnlEdit: TPanel;
    lblOnHand: TLabel;
    dbeOnHand: TDBEdit;
    navParts: TDBNavigator;
    qryLowStock: TIBQuery;
    procedure FormShow(Sender: TObject);
    procedure btnMovementsClick(Sender: TObject);
    procedure btnImportClick(Sender: TObject);
  private
    function ImportPrices: Integer;
  end;

var
  frmMain: TfrmMain;

implementation

uses
  DataMod, Movements;

{$R *.dfm}

procedure TfrmMain.FormShow(Sender: TObject);
begin
  qryLowStock.Open;
  lblLowStock.Caption := Format('%d parts below minimum stock',
    [qryLowStock.Fields[0].AsInteger]);
  qryLowStock.Close;
end;

procedure TfrmMain.btnMovementsClick(Sender: TObject);
begin
  frmMovements.ShowModal;
end;

{ The supplier still sends its price list as a Paradox table, read here
  through the BDE with a TTable; the prices go to InterBase by a TIBSQL }
function TfrmMain.ImportPrices: Integer;
var
  Prices: TTable;
  PriceSQL: TIBSQL;
begin
  Result := 0;
  Prices := TTable.Create(nil);
  PriceSQL := TIBSQL.Create(nil);
  try
    Prices.DatabaseName := 'PRICELIST';
    Prices.TableName := 'PRICES.DB';
    Prices.Open;
    PriceSQL.Database := dmStock.dbStock;
    PriceSQL.Transaction := dmStock.trStock;
    PriceSQL.SQL.Text := 'update PARTS set PRICE = :PRICE where PART_NO = :PART_NO';
    while not Prices.Eof do
    begin
      PriceSQL.ParamByName('PRICE').AsCurrency := Prices.FieldByName('PRICE').AsCurrency;
      PriceSQL.ParamByName('PART_NO').AsInteger := Prices.FieldByName('PARTNO').AsInteger;
      PriceSQL.ExecQuery;
      Inc(Result, PriceSQL.RowsAffected);
      Prices.Next;
    end;
    dmStock.trStock.CommitRetaining;
  finally
    PriceSQL.Free;
    Prices.Free;
  end;
end;

procedure TfrmMain.btnImportClick(Sender: TObject);
begin
  try
    ShowMessageFmt('%d prices updated.', [ImportPrices]);
  except
    on E: EDBEngineError do
      MessageDlg('The price list could not be read.'#13#10 + E.Message,
        mtError, [mbOK], 0);
  end;
end;

end.
