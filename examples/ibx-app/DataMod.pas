unit DataMod;

interface

uses
  SysUtils, Classes, DB, IBDatabase, IBCustomDataSet, IBQuery, IBTable,
  IBStoredProc, IBUpdateSQL, IBSQL, IBScript;

type
  TdmStock = class(TDataModule)
    dbStock: TIBDatabase;
    trStock: TIBTransaction;
    qryParts: TIBQuery;
    qryPartsPART_NO: TIntegerField;
    qryPartsDESCRIPTION: TIBStringField;
    qryPartsON_HAND: TIntegerField;
    updParts: TIBUpdateSQL;
    dsParts: TDataSource;
    tblSuppliers: TIBTable;
    spAdjustStock: TIBStoredProc;
    sqlLog: TIBSQL;
    scrUpgrade: TIBScript;
    procedure DataModuleCreate(Sender: TObject);
  private
    function HasStockLog: Boolean;
  public
    procedure AdjustStock(PartNo, Qty: Integer);
  end;

var
  dmStock: TdmStock;

implementation

{$R *.dfm}

procedure TdmStock.DataModuleCreate(Sender: TObject);
begin
  dbStock.Open;
  { Databases older than release 2 have no STOCK_LOG table yet;
    scrUpgrade (a TIBScript) creates it on first start }
  if not HasStockLog then
    scrUpgrade.ExecuteScript;
  qryParts.Open;
  tblSuppliers.Open;
end;

function TdmStock.HasStockLog: Boolean;
var
  Check: TIBSQL;
begin
  Check := TIBSQL.Create(nil);
  try
    Check.Database := dbStock;
    Check.Transaction := trStock;
    Check.SQL.Text := 'select count(*) from RDB$RELATIONS ' +
      'where RDB$RELATION_NAME = ''STOCK_LOG''';
    Check.ExecQuery;
    Result := Check.Fields[0].AsInteger > 0;
    Check.Close;
  finally
    Check.Free;
  end;
end;

// Every adjustment goes through the stored procedure and is logged
// with sqlLog, a TIBSQL, in the same transaction.
procedure TdmStock.AdjustStock(PartNo, Qty: Integer);
begin
  spAdjustStock.ParamByName('PART_NO').AsInteger := PartNo;
  spAdjustStock.ParamByName('QTY').AsInteger := Qty;
  spAdjustStock.ExecProc;
  sqlLog.ParamByName('PART_NO').AsInteger := PartNo;
  sqlLog.ParamByName('QTY').AsInteger := Qty;
  sqlLog.ExecQuery;
  trStock.CommitRetaining;
  qryParts.Refresh;
end;

end.
